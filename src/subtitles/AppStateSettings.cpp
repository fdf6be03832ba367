// The workspace's settings and cache folders, bound to the editor state's style stores, its
// transcription settings and the transcript cache.

#include "editor/AppState.h"

#include "TranscriptCache.h"
#include "TranscriptionSettings.h"
#include "styles/StyleStore.h"

#include <QDir>

// The folder is only joined into paths here. The caption styles and the text styles are separate
// stores and need separate files.
void AppState::attachSettings(const QString &workspaceFolder)
{
    const QDir workspace(workspaceFolder);
    styles().attach(workspace.filePath(QStringLiteral("settings/caption-styles.json")));
    textStyles().attach(workspace.filePath(QStringLiteral("settings/text-styles.json")));
    transcription().attach(workspace.filePath(QStringLiteral("settings/transcription.json")));
    TranscriptCache::setDirectory(workspace.filePath(QStringLiteral("cache/transcripts")));
}

// The transcript cache has no detached state, so it goes back to its default folder instead.
void AppState::detachSettings()
{
    styles().detach();
    textStyles().detach();
    transcription().detach();
    TranscriptCache::setDirectory(TranscriptCache::defaultDirectory());
}

bool AppState::reloadSettings()
{
    // Each result is stored before they are combined: calling the reloads inside the || would skip
    // the later ones as soon as one reported a change.
    const bool captions = styles().reloadFromDisk();
    const bool texts = textStyles().reloadFromDisk();
    const bool transcriptionChanged = transcription().reloadFromDisk();
    return captions || texts || transcriptionChanged;
}
