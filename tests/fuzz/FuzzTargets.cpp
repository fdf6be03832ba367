/*
 * Keeps the one table that ties each target's name to its check, which the lookup by name searches
 * and the replay suite runs through, and writes the input files for targets whose reader opens a
 * file.
 */
#include "FuzzTarget.h"

#include <QFile>

const QList<FuzzTarget> &fuzzTargets()
{
    // Built on the first call and kept until exit, so pointers into it stay valid. An entry with
    // two values leaves `finish` null.
    static const QList<FuzzTarget> targets {
        {"request_line", fuzz::requestLine},
        {"project_document", fuzz::projectDocument},
        {"template_file", fuzz::templateFile},
        {"style_file", fuzz::styleFile},
        {"workspace_marker", fuzz::workspaceMarker},
        {"analysis_reply", fuzz::analysisReply},
        {"transcription_settings", fuzz::transcriptionSettings},
        {"account_token", fuzz::accountToken},
        {"account_cache", fuzz::accountCache},
        {"transcription_reply", fuzz::transcriptionReply},
        {"download_output", fuzz::downloadOutput},
        {"project_reload", fuzz::projectReload, fuzz::finishProjectReload},
        {"transcript_cache", fuzz::transcriptCache},
        {"server_connections", fuzz::serverConnections},
    };
    return targets;
}

bool putInput(const QString &path, const QByteArray &input)
{
    QFile file(path);
    // A short write counts as failure, as does -1 on error; an empty input succeeds with 0 == 0.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(input) == input.size();
}

const FuzzTarget *findFuzzTarget(const QString &name)
{
    for (const FuzzTarget &target : fuzzTargets()) {
        // The match is exact and case-sensitive.
        if (name == QLatin1StringView(target.name))
            return &target;
    }
    return nullptr;
}
