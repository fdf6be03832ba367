#include "FuzzTarget.h"

const QList<FuzzTarget> &fuzzTargets()
{
    static const QList<FuzzTarget> targets {
        {"request_line", fuzz::requestLine},         {"project_document", fuzz::projectDocument},
        {"template_file", fuzz::templateFile},       {"style_file", fuzz::styleFile},
        {"workspace_marker", fuzz::workspaceMarker}, {"analysis_reply", fuzz::analysisReply},
    };
    return targets;
}

const FuzzTarget *findFuzzTarget(const QString &name)
{
    for (const FuzzTarget &target : fuzzTargets()) {
        if (name == QLatin1StringView(target.name))
            return &target;
    }
    return nullptr;
}
