// A window titled "Word Panels" showing the two panels that edit words, each over an editor state
// of its own, for scripts/screenshots to grab: the subtitle sidebar of a track with a bar under the
// playhead and another selected, the same sidebar on a locked track, and the text inspector of a
// boxed text and of a text on a locked track.

#include "editor/AppState.h"
#include "editor/Preview.h"
#include "fixtures/Builders.h"
#include "kit/widgets/DarkTheme.h"
#include "styles/FontRegistry.h"
#include "subtitles/widgets/SubtitleSidebar.h"
#include "texts/inspector/TextClipSections.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>

#include <array>

namespace {

// The lines differ in length, and one is empty, to show how the panels lay out short, wrapped and
// missing words.
const char *const lines[] = {
    "So this is the first thing you see when you open it",
    "and honestly I didn't expect it to look this clean",
    "Let's try the new export",
    "",
    "Three, two, one",
    "and it's done — under ten seconds for the whole reel, which is wild",
    "Okay",
    "Link in the bio",
};

Track subtitlesTrack(bool locked)
{
    QList<CaptionBar> bars;
    double start = 0.4;
    for (const char *line : lines) {
        // Longer lines get longer bars. The first has 51 characters, so it lasts 0.9 + 0.04 × 51 =
        // 2.94 s, from 0.4 to 3.34, and the next starts 0.15 s later, at 3.49. strlen() counts
        // bytes, so the dash counts as three. An empty line still lasts 0.9 s.
        const double length = 0.9 + 0.04 * double(std::strlen(line));
        bars.append(make::bar(start, start + length, QString::fromUtf8(line)));
        start += length + 0.15;
    }
    Track track = make::subtitles(QStringLiteral("Subtitles"), bars);
    track.isLocked = locked;
    return track;
}

QWidget *sidebar(AppState &state, bool locked)
{
    const Track track = subtitlesTrack(locked);
    state.commit(make::project({track}), QStringLiteral("Open"), std::nullopt, false);
    // Each bar lasts at least 0.9 s, so 0.3 s after its start is inside the second one.
    preview(state).seek(track.subtitles->bars.at(1).start + 0.3);
    if (!locked)
        state.selectedCaption.set(track.subtitles->bars.at(4).id);
    return new SubtitleSidebar(state, track.id);
}

QWidget *inspector(AppState &state, bool locked)
{
    TextOverlay overlay {QStringLiteral("Big news\nat the end"), CaptionStyle::textPresets().first(), 0.5,
                         0.32};
    // The unlocked text gets the box and the locked one the outline, so the two panes show
    // different groups switched on.
    overlay.style.backgroundEnabled = !locked;
    overlay.style.outlineEnabled = locked;
    Clip clip = make::text(1.5, 3, overlay);
    Track track = make::track(TrackKind::text, QStringLiteral("Titles"), {clip});
    track.isLocked = locked;
    state.commit(make::project({track}), QStringLiteral("Open"), std::nullopt, false);
    auto *pane = new QScrollArea;
    pane->setFixedWidth(250);
    pane->setWidgetResizable(true);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(14, 14, 14, 14);
    column->addWidget(new TextClipSections(state, clip, track));
    // Takes up the spare height, so the sections stay at the top.
    column->addStretch(1);
    pane->setWidget(page);
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.1, 0.1, 0.1));
    pane->setPalette(palette);
    pane->setAutoFillBackground(true);
    return pane;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    // The theme and the fonts come before the panels, so that these are built with them.
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    // Declared before the window and so destroyed after it: the panels are given references to
    // these states.
    std::array<AppState, 4> states;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Word Panels"));
    auto *layout = new QHBoxLayout(&window);
    layout->setSpacing(24);
    layout->addWidget(sidebar(states[0], false));
    layout->addWidget(sidebar(states[1], true));
    layout->addWidget(inspector(states[2], false));
    layout->addWidget(inspector(states[3], true));
    // Five times 24 covers the three gaps between the four panels and leaves 48 for the outer
    // margins.
    window.resize(2 * SubtitleSidebar::width + 2 * 250 + 5 * 24, 1150);
    window.show();
    return application.exec();
}
