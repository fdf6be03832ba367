// The project window: empty, with a movie, a text and subtitles, with each side panel and
// inspector, the ratio picker unfolded; smaller, its preview zoomed out, zoomed in, cropping and
// under every guide, while it transcribes; on a video with every kind of track in every state, with
// the inspectors and panels of locked, muted and slot clips and tracks; a track of short clips zoomed
// to fit, the playhead at the start and midway; every menu of its menu bar,
// the context menus of a clip, a text, a caption bar and a track, the Guides menu, the style
// pull-downs of the inspectors, the font list and favourites at the window's corner, the wheel over
// the text inspector and the account panel.
#include "SceneTest.h"
#include "Scenes.h"
#include "account/widgets/AccountButton.h"
#include "app/widgets/preview/PreviewArea.h"
#include "app/widgets/window/ProjectWindow.h"
#include "editor/state/SheetState.h"
#include "editor/state/TimelineViewState.h"
#include "editor/state/ViewerState.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "kit/widgets/text/ClampedText.h"
#include "media/Preview.h"
#include "media/clips/ClipCommands.h"
#include "platform/UndoManager.h"
#include "styles/widgets/FontPopUp.h"
#include "styles/widgets/StyledPopUpButton.h"
#include "subtitles/SubtitleState.h"
#include "texts/TextCommands.h"
#include "texts/inspector/TextFavoritesRow.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/widgets/TimelineView.h"
#include "timeline/widgets/TrackHeaderRow.h"
#include "viewer/GuideSwitches.h"
#include "viewer/widgets/GuidesMenu.h"
#include "viewer/widgets/RatioToggle.h"
#include "viewer/widgets/UnfoldMotion.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

using ProjectScenes = SceneTest;

// Asks `widget` for its context menu at `point`, as a secondary click there does.
void contextClick(QWidget &widget, QPoint point)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, widget.mapToGlobal(point));
    QCoreApplication::sendEvent(&widget, &event);
}

TEST_F(ProjectScenes, emptyAndEditedWithEachPanel)
{
    screens::shoot(QStringLiteral("project-empty"), studio->emptyVideo());

    ProjectWindow &window = studio->editedVideo();
    screens::shoot(QStringLiteral("project-clip-inspector"), window);
    state().select(studio->text());
    screens::shoot(QStringLiteral("project-text-inspector"), window);
    // A text of one long line: its title takes two lines, the second cut with "…".
    const QString line = QStringLiteral("Tram 28 climbs through Alfama past the cathedral at dawn ");
    ASSERT_TRUE(setTextContent(state(), studio->text(), line.repeated(5).trimmed(), false));
    auto *title = window.findChild<kit::ClampedText *>(QStringLiteral("TextTitle"));
    ASSERT_TRUE(title);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return title->height() == 2 * title->fontMetrics().lineSpacing(); }, 5000));
    screens::shoot(QStringLiteral("project-text-inspector-long-title"), window);
    state().undoManager().undo();

    // A track chosen with no clip selected: its panel alone, beside a wider preview.
    state().activateTrack(state().project().videoTracks().first().id);
    screens::shoot(QStringLiteral("project-track-panel"), window);
    state().activateTrack(studio->subtitles());
    const QUuid firstBar = state().project().subtitleTracks().first().subtitles->bars.first().id;
    state().selectedCaption.set(firstBar);
    screens::shoot(QStringLiteral("project-caption-inspector"), window);
    state().showTrackPanel.set(false);
    state().selectedCaption.set(std::nullopt);

    auto *ratio = window.findChild<RatioToggle *>();
    ASSERT_TRUE(ratio);
    sheetState(state()).ratioMenuOpen.set(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return ratio->motion().openness() == 1 && !ratio->motion().isMoving(); }, 10000))
        << "The ratio picker did not unfold";
    screens::shoot(QStringLiteral("project-ratio-menu"), window);
    sheetState(state()).ratioMenuOpen.set(false);
}

TEST_F(ProjectScenes, smallerZoomedCroppingGuidedAndTranscribing)
{
    ProjectWindow &window = studio->editedVideo();
    const QSize size = window.size();
    window.resize(1280, 720);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == 1280; }, 10000))
        << "The window kept its width";
    screens::shoot(QStringLiteral("project-1280x720"), window);
    window.resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == size; }, 10000));

    const struct
    {
        const char *name;
        double zoom;
        QSizeF pan;
    } zooms[] = {{"project-preview-80", 0.8, {}}, {"project-preview-zoomed-in", 1.8, {-80, 160}}};
    for (const auto &zoom : zooms) {
        viewerState(state()).setViewerZoom(zoom.zoom, zoom.pan);
        screens::shoot(QLatin1String(zoom.name), window);
    }
    viewerState(state()).setViewerZoom(1, QSizeF());

    // Cropping a clip that is cropped already, so that the cut-away sides show dimmed; once the
    // preview has taken crop mode's square.
    ClipTransform cropped;
    cropped.cropLeft = 0.12;
    cropped.cropRight = 0.08;
    cropped.cropTop = 0.1;
    cropped.cropBottom = 0.2;
    setSelectedTransform(state(), cropped, false);
    viewerState(state()).cropMode.set(true);
    auto *area = window.findChild<PreviewArea *>();
    ASSERT_TRUE(area);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !area->previewAnimating(); }, 5000))
        << "The preview kept moving";
    screens::shoot(QStringLiteral("project-crop"), window);
    viewerState(state()).cropMode.set(false);
    setSelectedTransform(state(), ClipTransform {}, false);

    GuideSwitches::setAll(true);
    screens::shoot(QStringLiteral("project-guides"), window);
    GuideSwitches::setAll(false);

    // The toolbar's status of a transcription on its second part.
    SubtitleState &subtitles = subtitleState(state());
    subtitles.transcribingTrackID.set(state().project().videoTracks().first().id);
    subtitles.transcriptionStatus.set(QStringLiteral("Transcribing part 2 of 5…"));
    screens::shoot(QStringLiteral("project-transcribing"), window);
    subtitles.transcriptionStatus.set(std::nullopt);
    subtitles.transcribingTrackID.set(std::nullopt);
}

// Calls `painted` when the widget is first painted, before the paint.
class FirstPaint : public QObject
{
public:
    FirstPaint(QWidget &widget, std::function<void()> painted)
        : m_painted(std::move(painted))
    {
        widget.installEventFilter(this);
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_painted)
            std::exchange(m_painted, {})();
        return false;
    }

private:
    std::function<void()> m_painted;
};

// Whether the shown slot inspector's drawing, details and replace rows stand one under another
// on a page that holds them all.
bool slotRowsStandApart(QWidget &window)
{
    auto *pane = window.findChild<QScrollArea *>(QStringLiteral("ClipInspectorSidebar"));
    if (!pane || !pane->widget())
        return false;
    QWidget *page = pane->widget();
    QList<QWidget *> rows;
    for (const char *name : {"SlotDrawing", "Details", "Replace"})
        rows.append(page->findChild<QWidget *>(QLatin1String(name)));
    if (rows.contains(nullptr) || !rows.first()->isVisible())
        return false;
    const auto top = [page](QWidget *row) { return row->mapTo(page, QPoint()).y(); };
    for (qsizetype i = 1; i < rows.size(); ++i) {
        if (top(rows[i]) < top(rows[i - 1]) + rows[i - 1]->height())
            return false;
    }
    return page->height() >= page->minimumSizeHint().height();
}

TEST_F(ProjectScenes, everyKindOfTrackWithItsPanels)
{
    ProjectWindow &window = studio->everyTrackVideo();
    const Studio::Recap &recap = studio->recap();
    // The pointer over the voice's first clip.
    auto *timeline = window.findChild<TimelineView *>();
    ASSERT_TRUE(timeline);
    timeline->setHoveredClip(recap.voiceClip);
    screens::shoot(QStringLiteral("project-every-track"), window);
    timeline->setHoveredClip(std::nullopt);
    // Each choice is a selection, or a track chosen with its panel and nothing selected.
    const std::pair<const char *, std::function<void()>> choices[] = {
        {"project-locked-clip", [&] { state().select(recap.lockedClip); }},
        {"project-slot", [&] { state().select(recap.slot); }},
        {"project-locked-text", [&] { state().select(recap.lockedTitle); }},
        {"project-music-track-panel", [&] { state().activateTrack(recap.music); }},
        {"project-locked-text-track-panel", [&] { state().activateTrack(recap.titles); }},
        {"project-locked-subtitles", [&] { state().activateTrack(recap.subtitles); }},
    };
    for (const auto &[name, choose] : choices) {
        state().showTrackPanel.set(false);
        choose();
        screens::shoot(QLatin1String(name), window);
    }
    state().showTrackPanel.set(false);
    // The slot's inspector is made before it first shows; when its drawing is first painted, its
    // rows already stand one under another.
    state().select(recap.slot);
    auto *drawing = window.findChild<QWidget *>(QStringLiteral("SlotDrawing"));
    ASSERT_TRUE(drawing);
    std::optional<bool> apartAtFirstPaint;
    FirstPaint watch(*drawing, [&] { apartAtFirstPaint = slotRowsStandApart(window); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return apartAtFirstPaint.has_value(); }, 5000));
    EXPECT_TRUE(*apartAtFirstPaint);
}

// A track of 80 quarter-second clips of a red movie over the movie, zoomed to fit: each clip shows
// its picture; the playhead at the start, on "0:00", and midway.
TEST_F(ProjectScenes, shortClipsZoomedToFitWithThePlayheadAtTheStartAndMidway)
{
    ProjectWindow &window = studio->editedVideo();
    const MediaAsset red = loadedmedia::imported(state(), QStringLiteral("red.mp4"));
    ClipList clips;
    for (int i = 0; i < 80; ++i)
        clips.append(make::sourceClip(red.id, i * 0.25, 0, 0.25));
    Project project = state().project();
    const qsizetype movieTrack = project.tracks.indexOf(project.videoTracks().first());
    project.tracks.insert(movieTrack, make::track(TrackKind::video, QStringLiteral("Quick Cuts"), clips));
    project.assets.insert(red.id, red);
    state().commitEdit(project, QStringLiteral("Quick Cuts"));
    state().select(std::nullopt);
    timelineViewState(state()).fitRequest.set(timelineViewState(state()).fitRequest() + 1);
    const std::pair<const char *, double> playheads[]
        = {{"project-short-clips-at-start", 0}, {"project-short-clips-midway", 10}};
    for (const auto &[name, time] : playheads) {
        preview(state()).seek(time);
        screens::shoot(QLatin1String(name), window);
    }
    state().undoManager().undo();
}

TEST_F(ProjectScenes, everyMenuOfTheMenuBar)
{
    shootMenuBar(QStringLiteral("project"), studio->editedVideo());
}

TEST_F(ProjectScenes, contextMenusOfTheTimeline)
{
    ProjectWindow &window = studio->editedVideo();
    auto *timeline = window.findChild<TimelineView *>();
    ASSERT_TRUE(timeline);
    const auto spot = [&](const QUuid &track, double time) {
        const std::optional<timeline::RowLayout> row = timeline->rowFor(track);
        EXPECT_TRUE(row);
        return QPoint(qRound(timeline::Metrics::leftPad + time * state().zoom() - timeline->scrollX()),
                      row ? qRound(row->y + row->height / 2) : 0);
    };
    const QUuid videoTrack = state().project().videoTracks().first().id;
    const QUuid textTrack = state().project().textTracks().first().id;
    const struct
    {
        const char *name;
        QPoint point;
    } clicks[] = {{"context-menu-clip", spot(videoTrack, 5)},
                  {"context-menu-text", spot(textTrack, 2)},
                  {"context-menu-caption-bar", spot(studio->subtitles(), 1)}};
    for (const auto &click : clicks) {
        EXPECT_TRUE(screens::shootPopup(QLatin1String(click.name), [&] {
            contextClick(*timeline, click.point);
        })) << click.name;
    }

    TrackHeaderRow *header = nullptr;
    for (TrackHeaderRow *row : window.findChildren<TrackHeaderRow *>()) {
        if (row->track().id == videoTrack)
            header = row;
    }
    ASSERT_TRUE(header);
    EXPECT_TRUE(screens::shootPopup(QStringLiteral("context-menu-track"),
                                    [&] { contextClick(*header, header->rect().center()); }));
}

TEST_F(ProjectScenes, guidesMenuAndTheInspectorsPullDowns)
{
    ProjectWindow &window = studio->editedVideo();
    auto *guides = window.findChild<GuidesMenu *>();
    ASSERT_TRUE(guides);
    EXPECT_TRUE(screens::shootPopup(QStringLiteral("guides-menu"), [&] { guides->openMenu(); }));

    // The text inspector's favourites, and the caption style list of the subtitles panel.
    const std::pair<const char *, std::function<void()>> panels[] = {
        {"text", [&] { state().select(studio->text()); }},
        {"captions",
         [&] {
             state().showTrackPanel.set(true);
             state().activateTrack(studio->subtitles());
         }},
    };
    for (const auto &[panel, show] : panels) {
        show();
        // A panel just made shows on a later turn of the loop.
        QList<StyledPopUpButton *> buttons;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                buttons = window.findChildren<StyledPopUpButton *>();
                buttons.removeIf([](const StyledPopUpButton *button) { return !button->isVisible(); });
                return !buttons.isEmpty();
            },
            10000))
            << panel;
        for (StyledPopUpButton *button : buttons) {
            const QString title = button->menu().pullDownTitle.value_or(button->popUp()->currentText());
            const QString name
                = QStringLiteral("pull-down-%1-%2").arg(QLatin1String(panel), sceneName(title));
            EXPECT_TRUE(screens::shootPopup(name, [&] { button->popUp()->showPopup(); })) << qPrintable(name);
        }
    }
    state().showTrackPanel.set(false);
}

// The text inspector's font list and favourites opened at the window's right and bottom edges, in
// the smallest window with the inspector scrolled so that they sit at its foot; then the wheel
// turned over the font list, which scrolls the inspector and leaves the font as it was.
TEST_F(ProjectScenes, popUpsAtTheWindowsEdgesAndTheWheelOverTheTextInspector)
{
    ProjectWindow &window = studio->editedVideo();
    const QSize size = window.size();
    window.resize(400, 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == window.minimumSize(); }, 10000))
        << "The window kept its size";
    state().select(studio->text());
    FontPopUp *font = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            font = window.findChild<FontPopUp *>();
            return font && font->isVisible();
        },
        10000))
        << "The text inspector shows no font list";
    auto *inspector = window.findChild<ClipInspectorSidebar *>();
    auto *favorites = window.findChild<TextFavoritesRow *>();
    ASSERT_TRUE(inspector && favorites);
    QScrollBar *scroll = inspector->verticalScrollBar();

    const std::pair<const char *, QWidget *> lists[] = {{"font-list", font}, {"apply-favorite", favorites}};
    for (const auto &[name, row] : lists) {
        // The row at the foot of the inspector, the window's bottom-right corner.
        const int top = row->mapTo(inspector->widget(), QPoint(0, 0)).y();
        scroll->setValue(top + row->height() - inspector->viewport()->height() + 2);
        EXPECT_TRUE(screens::shootPopup(QStringLiteral("popup-%1-at-window-corner").arg(QLatin1String(name)),
                                        [&] {
                                            if (row == font)
                                                font->button()->popUp()->showPopup();
                                            else
                                                favorites->pullDown()->popUp()->showPopup();
                                        }))
            << name;
    }

    scroll->setValue(0);
    QComboBox *list = font->button()->popUp();
    const QString shownFont = list->currentText();
    const bool couldUndo = state().undoManager().canUndo();
    const QString lastStep = couldUndo ? state().undoManager().undoActionName() : QString();
    // Qt hands a wheel event made in a test to its receiver alone; one from the window system goes
    // on to the parents of a widget that ignores it, as this does.
    const QPointF global = list->mapToGlobal(QRectF(list->rect()).center());
    for (int notch = 0; notch < 4; ++notch) {
        for (QWidget *receiver = list; receiver; receiver = receiver->parentWidget()) {
            QWheelEvent wheel(receiver->mapFromGlobal(global), global, QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            wheel.ignore();
            QApplication::sendEvent(receiver, &wheel);
            if (wheel.isAccepted() || receiver->isWindow())
                break;
        }
    }
    EXPECT_GT(scroll->value(), 0) << "The inspector did not scroll under the wheel";
    EXPECT_EQ(list->currentText(), shownFont) << "The wheel changed the font";
    EXPECT_EQ(state().undoManager().canUndo() ? state().undoManager().undoActionName() : QString(), lastStep);
    screens::shoot(QStringLiteral("project-text-inspector-wheel"), window);
    scroll->setValue(0);
    window.resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.size() == size; }, 10000));
}

TEST_F(ProjectScenes, accountPanelSignedOut)
{
    ProjectWindow &window = studio->editedVideo();
    auto *account = window.findChild<AccountButton *>();
    ASSERT_TRUE(account);
    EXPECT_TRUE(screens::shootPopup(QStringLiteral("account-panel"), [&] { account->click(); }));
}

} // namespace
