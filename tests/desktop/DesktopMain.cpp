// The main of the desktop suite: a QApplication on Qt's xcb platform, on the X server that
// VISTREL_DESKTOP_DISPLAY names (scripts/test starts one and keeps DISPLAY unset for the other
// suites), else DISPLAY, themed and wired as main() sets up the program. Without a display no
// QApplication is made and every test skips (OnScreen.h); the suite never runs on the offscreen
// platform.
#include "Screen.h"
#include "app/WireProgram.h"
#include "fixtures/SuiteMain.h"
#include "kit/widgets/DarkTheme.h"
#include "styles/FontRegistry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (const QByteArray display = qgetenv("VISTREL_DESKTOP_DISPLAY"); !display.isEmpty())
        qputenv("DISPLAY", display);
    return fixtures::runSuite(argc, argv, "XCTestConfigurationFilePath=vistrel-ctest",
                              [](int &count, char **arguments) -> std::unique_ptr<QCoreApplication> {
                                  if (!desktop::hasDisplay())
                                      return std::make_unique<QCoreApplication>(count, arguments);
                                  qputenv("QT_QPA_PLATFORM", "xcb");
                                  auto application = std::make_unique<QApplication>(count, arguments);
                                  application->setApplicationVersion(QStringLiteral(VISTREL_VERSION));
                                  kit::applyDarkTheme(*application);
                                  FontRegistry::registerBundledFonts();
                                  wireProgram();
                                  return application;
                              });
}
