// The smoke test of scripts/screenshots: under a virtual X server every scene's window is grabbed
// into a picture of the whole 1920 x 1200 screen that holds more than one colour. The script starts
// some fifty programs; a sanitizer build on a loaded two-core machine needs several minutes for them.
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the screenshots script as a child process that writes into a temporary folder, then loads
// one PNG per listed scene and judges its size and content. A script that fails ends the test
// before any picture is read, whereas the picture checks carry on after a failure, so one run
// names every bad scene. The colour check compares every fourth pixel of every fourth row with the
// top left one: 480 x 300 samples for a full screen. A detail lying wholly between the samples
// goes unnoticed.
bool oneColour(const QImage &image)
{
    // The image must hold at least one pixel, since a null image has no pixel at 0, 0; the caller
    // tests for that first.
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

TEST(Screenshots, everySceneIsAScreenOfMoreThanOneColour)
{
    QTemporaryDir out;
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VISTREL_SCREENSHOTS_OUT"), out.path());
    // A value set in the shell that runs the tests would otherwise be inherited by the script.
    environment.remove(QStringLiteral("VISTREL_SCREENSHOTS_DISPLAY"));
    script.setProcessEnvironment(environment);
    script.start(QStringLiteral(VISTREL_SOURCE_DIR "/scripts/screenshots"),
                 {QStringLiteral(VISTREL_BUILD_DIR)});
    // The limit is 15 minutes in milliseconds, because the default of 30 seconds is far too short
    // here. The wait also returns false when the script could not be started.
    ASSERT_TRUE(script.waitForFinished(900000));
    ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    // These names are the file stems, so "welcome" is read from welcome.png. A scene missing from
    // this list is not checked, even if the script draws it.
    for (const char *scene : {"welcome",
                              "project",
                              "clone-reel",
                              "project-1280",
                              "settings-account",
                              "settings-transcription",
                              "settings-keywords",
                              "settings-styles",
                              "settings-textStyles",
                              "settings-ai",
                              "project-error",
                              "file-menu",
                              "file-menu-workspace",
                              "welcome-recent",
                              "timeline",
                              "new-workspace",
                              "transport-recording",
                              "voiceover-sheet",
                              "viewer-views",
                              "export-sheet",
                              "export-done",
                              "inspector",
                              "track-panel",
                              "project-track-panel",
                              "range-sheet",
                              "range-sheet-sound",
                              "video-sheet",
                              "preview-zoom",
                              "toolbar-transcribing",
                              "preview-overlays",
                              "account-signed-out",
                              "account-signed-in",
                              "account-error",
                              "welcome-workspace",
                              "new-video",
                              "style-editor",
                              "text-favourite-editor",
                              "font-menu",
                              "style-menu",
                              "clone-reel-tool-missing",
                              "clone-reel-sign-in",
                              "clone-reel-ready",
                              "clone-reel-running",
                              "clone-reel-failed",
                              "clone-reel-done",
                              "ai-settings",
                              "word-panels"}) {
        // A missing or unreadable file gives a null image of size 0 x 0, which fails the size
        // check below under the scene's name.
        const QImage image(out.filePath(QString::fromLatin1(scene) + QStringLiteral(".png")));
        EXPECT_EQ(image.size(), QSize(1920, 1200)) << scene;
        // The null test comes first so that its short circuit keeps oneColour from reading a pixel
        // that does not exist.
        EXPECT_FALSE(image.isNull() || oneColour(image)) << scene;
    }
}

} // namespace
