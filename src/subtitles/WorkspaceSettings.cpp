// The workspace's settings and cache folders, bound to the editor state's style stores, its
// transcription settings and the transcript cache.

#include "WorkspaceSettings.h"

#include "SubtitleServices.h"
#include "TranscriptCache.h"
#include "TranscriptionSettings.h"
#include "editor/AppState.h"
#include "styles/StyleStore.h"

#include <QDir>

void attachSettings(AppState &state, const QString &workspaceFolder)
{
    const QDir workspace(workspaceFolder);
    state.styles().attach(workspace.filePath(QStringLiteral("settings/caption-styles.json")));
    state.textStyles().attach(workspace.filePath(QStringLiteral("settings/text-styles.json")));
    transcription(state).attach(workspace.filePath(QStringLiteral("settings/transcription.json")));
    TranscriptCache::setDirectory(workspace.filePath(QStringLiteral("cache/transcripts")));
}

void detachSettings(AppState &state)
{
    state.styles().detach();
    state.textStyles().detach();
    transcription(state).detach();
    TranscriptCache::setDirectory(TranscriptCache::defaultDirectory());
}

bool reloadSettings(AppState &state)
{
    const bool captions = state.styles().reloadFromDisk();
    const bool texts = state.textStyles().reloadFromDisk();
    const bool transcriptionChanged = transcription(state).reloadFromDisk();
    return captions || texts || transcriptionChanged;
}
