// The style fonts are registered by whatever first needs one, not by the editor's start. Each case
// runs in a death test's own process, which starts the suite afresh: nothing has registered them
// there, so a way in that forgot to ask for them finds a system face instead of the bundled one.
#include "cli/Toolbox.h"
#include "editor/EditorUnits.h"
#include "editor/StateWith.h"
#include "media/MediaServices.h"
#include "media/MediaUnits.h"
#include "render/captions/CaptionRenderer.h"
#include "styles/CaptionFont.h"
#include "styles/FontRegistry.h"
#include "styles/widgets/FontPopUp.h"
#include "styles/widgets/StyledPopUpButton.h"

#include <QFileInfo>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

const QString bundledFile = QStringLiteral(VISTREL_SOURCE_DIR "/resources/Fonts/Anton-Regular.ttf");
const QString bundledFace = QStringLiteral("Anton-Regular");
const QString bundledFamily = QStringLiteral("Anton");

CaptionStyle presetNamed(const QList<CaptionStyle> &presets, const QString &name)
{
    for (const CaptionStyle &style : presets) {
        if (style.name == name)
            return style;
    }
    return {};
}

QString familyOf(const QFont &font)
{
    return QFontInfo(font).family();
}

bool captionStyleFindsItsFace()
{
    // The caption presets' faces are installed on many systems; a bundled face nothing else provides.
    CaptionStyle style = CaptionStyle::presets().first();
    style.fontName = QStringLiteral("Lexend-SemiBold");
    return familyOf(nsFont(style, 1)) == QStringLiteral("Lexend");
}

bool textStyleFindsItsFace()
{
    return familyOf(nsFont(presetNamed(CaptionStyle::textPresets(), QStringLiteral("Meme")), 1))
        == bundledFamily;
}

bool fontPickerShowsTheFace()
{
    QString fontName = bundledFace;
    const FontPopUp picker({[&] { return fontName; }, [&](const QString &name) { fontName = name; }});
    const auto *button = picker.findChild<StyledPopUpButton *>();
    for (const StyledMenuSection &section : button->menu().sections) {
        for (const StyledMenuItem &item : section.items) {
            if (item.id == bundledFace)
                return item.font && familyOf(*item.font) == bundledFamily;
        }
    }
    return false;
}

bool captionDrawsInTheFace()
{
    // Drawn first, then again with the fonts surely registered: a first drawing in a stand-in face
    // would differ. The name is not drawn; changing it only misses the picture cache.
    const QSizeF video(1920, 1080);
    CaptionStyle style = presetNamed(CaptionStyle::textPresets(), QStringLiteral("Meme"));
    const std::optional<CaptionRenderer::Bitmap> first
        = CaptionRenderer::bitmap(QStringLiteral("Hello"), style, video, 1);
    FontRegistry::ensureStyleFonts();
    style.name += QStringLiteral(" again");
    const std::optional<CaptionRenderer::Bitmap> again
        = CaptionRenderer::bitmap(QStringLiteral("Hello"), style, video, 1);
    return first && again && first->image == again->image;
}

bool fontToolKnowsTheFace()
{
    // Not one of the offered fonts, which the check takes by name alone.
    const QString face = QStringLiteral("Gelasio-Regular");
    const Result<QString> font = Toolbox::font(face);
    return font && *font == face;
}

struct WayIn
{
    const char *name;
    std::function<bool()> findsTheBundledFace;
};

const WayIn waysIn[] = {
    {"a caption style's font", captionStyleFindsItsFace},    {"a text style's font", textStyleFindsItsFace},
    {"the font picker's faces", fontPickerShowsTheFace},     {"a drawn caption", captionDrawsInTheFace},
    {"the command line's font check", fontToolKnowsTheFace},
};

// Whether nothing had registered the style fonts before `check`, and `check` held.
[[noreturn]] void exitWith(const std::function<bool()> &check)
{
    const bool fresh = !FontRegistry::styleFontsRegistered();
    // _Exit: the verdict is the exit code alone, with nothing of the process's teardown added.
    std::_Exit(fresh && check() ? 0 : 1);
}

class StyleFontsOnFirstNeed : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(bundledFile))
            GTEST_SKIP() << "resources/Fonts is missing: scripts/setup fetches the fonts";
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(StyleFontsOnFirstNeed, eachWayInFindsABundledFaceInAProcessThatRegisteredNone)
{
    for (const WayIn &way : waysIn) {
        SCOPED_TRACE(way.name);
        EXPECT_EXIT(exitWith(way.findsTheBundledFace), testing::ExitedWithCode(0), "");
    }
}

TEST_F(StyleFontsOnFirstNeed, theEditorStartLeavesThemUntilItsFirstWindowHasShown)
{
    // A program whose first window has not shown yet: what waits for it runs when the test says.
    struct WindowNotShown : ProgramPort
    {
        QList<std::function<void()>> waiting;
        void afterFirstWindow(std::function<void()> work) override { waiting.append(std::move(work)); }
    };
    const auto startEditor = [] {
        MediaServices media;
        WindowNotShown program;
        const StateWith<EditorUnits, MediaUnits> owned(
            EditorPorts {media, EditorPorts::none().workspace, program});
        if (FontRegistry::styleFontsRegistered())
            return false;
        for (const std::function<void()> &work : program.waiting)
            work();
        return FontRegistry::styleFontsRegistered();
    };
    EXPECT_EXIT(exitWith(startEditor), testing::ExitedWithCode(0), "");
}

} // namespace
