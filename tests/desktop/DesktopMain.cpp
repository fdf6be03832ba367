// The main of the desktop suite: a QApplication on Qt's xcb platform, on the X server that DISPLAY
// names, themed and wired as main() sets up the program. Without a display no QApplication is made
// and every test skips (OnScreen.h); the suite never runs on the offscreen platform.
#include "Screen.h"
#include "app/WireProgram.h"
#include "app/widgets/DarkTheme.h"
#include "fixtures/SuiteMain.h"
#include "styles/FontRegistry.h"

#include <QApplication>

int main(int argc, char **argv)
{
    return fixtures::runSuite(argc, argv,
                              [](int &count, char **arguments) -> std::unique_ptr<QCoreApplication> {
                                  if (!desktop::hasDisplay())
                                      return std::make_unique<QCoreApplication>(count, arguments);
                                  qputenv("QT_QPA_PLATFORM", "xcb");
                                  auto application = std::make_unique<QApplication>(count, arguments);
                                  DarkTheme::apply(*application);
                                  FontRegistry::registerBundledFonts();
                                  wireProgram();
                                  return application;
                              });
}
