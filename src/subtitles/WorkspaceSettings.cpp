// The workspace's settings and cache folders, bound to the editor state's style stores, its
// transcription settings and the transcript cache.

#include "WorkspaceSettings.h"

#include "SubtitleServices.h"
#include "TranscriptCache.h"
#include "TranscriptionSettings.h"
#include "media/StyleStores.h"
#include "styles/StyleStore.h"

#include <QDir>

// Attaching may replace the current transcription values with the file's, or create that file from
// them when it is missing, while the cache merely switches folder.
void attachSettings(AppState &state, const QString &workspaceFolder)
{
    const QDir workspace(workspaceFolder);
    captionStyles(state).attach(workspace.filePath(QStringLiteral("settings/caption-styles.json")));
    textStyles(state).attach(workspace.filePath(QStringLiteral("settings/text-styles.json")));
    transcription(state).attach(workspace.filePath(QStringLiteral("settings/transcription.json")));
    TranscriptCache::setDirectory(workspace.filePath(QStringLiteral("cache/transcripts")));
}

void detachSettings(AppState &state)
{
    captionStyles(state).detach();
    textStyles(state).detach();
    transcription(state).detach();
    // The cache has no detached state, so it is pointed back at the default folder.
    TranscriptCache::setDirectory(TranscriptCache::defaultDirectory());
}

bool reloadSettings(AppState &state)
{
    // Each result is stored before they are combined. Joined directly with ||, a first true would
    // skip the remaining reloads and leave those stores with old values.
    const bool captions = captionStyles(state).reloadFromDisk();
    const bool texts = textStyles(state).reloadFromDisk();
    const bool transcriptionChanged = transcription(state).reloadFromDisk();
    return captions || texts || transcriptionChanged;
}
