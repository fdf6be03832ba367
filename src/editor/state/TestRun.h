#pragma once

// True when the process runs under the test runner (XCTestConfigurationFilePath or
// XCTestSessionIdentifier present, with any value); read once.
bool isTesting();
