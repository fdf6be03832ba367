/*
 * Looks for the two variables on the first call and keeps the answer for the life of the process.
 */
#include "editor/state/TestRun.h"

#include <QtGlobal>

bool isTesting()
{
    static const bool testing = qEnvironmentVariableIsSet("XCTestConfigurationFilePath")
        || qEnvironmentVariableIsSet("XCTestSessionIdentifier");
    return testing;
}
