#pragma once

// The workspace's diagnostics category, "vistrel.workspace".

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWorkspace)
