// One track's header with a real editor state: what each click of a toggle sends, the transcribing
// toggle, the badges, activation and the hover and active looks, and the inline rename with its
// bad input (blank, padded, long and mixed-script names, the track changed while it is edited).

#include "TrackHeaderFixture.h"
#include "editor/commands/TrackCommands.h"
#include "model/overlays/TextLengths.h"
#include "subtitles/SubtitleState.h"
#include "timeline/widgets/HeaderBadge.h"
#include "timeline/widgets/TrackNameButton.h"

#include <QFontMetricsF>
#include <QLineEdit>

namespace {

using enum TrackKind;
using Role = timeline::HeaderToggleRole;

// The pointer to member lets one loop read a different flag of the track for each row. `kind`
// picks a track whose header has the toggle, and `name` labels a failure.
struct FlagCase
{
    const char *name;
    TrackKind kind;
    Role role;
    bool Track::*flag;
};

TEST_F(TrackHeaderTest, EachToggleClickSendsTheOppositeOfTheFlagShown)
{
    const FlagCase cases[] = {
        {"magnet", video, Role::magnet, &Track::isMagnetic},
        {"mute", video, Role::mute, &Track::isMuted},
        {"solo", audio, Role::solo, &Track::isSolo},
        {"picture", video, Role::visibility, &Track::isHidden},
        {"text magnet", text, Role::magnet, &Track::isMagnetic},
        {"text visibility", text, Role::visibility, &Track::isHidden},
        {"subtitles visibility", subtitles, Role::visibility, &Track::isHidden},
    };
    for (const FlagCase &row : cases) {
        // Each row starts from a new project with an undo history of its own, which the step count
        // at the end of the loop relies on.
        open(make::project({make::track(row.kind, QStringLiteral("T"))}));
        makeColumn();
        const bool before = trackAt(0).*row.flag;
        // The toggle is looked up again for each use instead of being kept, so the test does not
        // depend on whether a flag change reuses the widget.
        QTest::mouseClick(toggle(0, row.role), Qt::LeftButton);
        EXPECT_EQ(trackAt(0).*row.flag, !before) << row.name;
        // The visibility toggle is lit while the track is visible, yet its flag is `isHidden`.
        // Hiding a visible track takes the flag from false to true and the look from on to off, so
        // the look equals the old flag. For the other roles look and flag agree.
        EXPECT_EQ(toggle(0, row.role)->look().on, row.role == Role::visibility ? before : !before)
            << row.name;
        // Clicked over and over: each click reads the flag the header shows by then.
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(toggle(0, row.role), Qt::LeftButton);
        // The first click and these five make six flips, an even number, so the flag is back where
        // it began. Six steps show that quick clicks on one toggle are not merged into one.
        EXPECT_EQ(trackAt(0).*row.flag, before) << row.name;
        EXPECT_EQ(steps().size(), 6) << row.name;
    }
}

TEST_F(TrackHeaderTest, TheLockToggleOnlyUnlocks)
{
    open(make::project({make::locked(make::track(video, QStringLiteral("Video 1"))),
                        make::locked(make::track(text, QStringLiteral("Text 1")))}));
    makeColumn();
    for (const int i : {0, 1}) {
        EXPECT_EQ(toggle(i, Role::magnet), nullptr) << "the lock takes the magnet's place";
        QTest::mouseClick(toggle(i, Role::lock), Qt::LeftButton);
        EXPECT_FALSE(trackAt(i).isLocked);
        EXPECT_EQ(toggle(i, Role::lock), nullptr);
        EXPECT_NE(toggle(i, Role::magnet), nullptr);
    }
    // The steps are listed newest first, so the text track, unlocked second, leads.
    EXPECT_EQ(steps(), (QStringList {QStringLiteral("Unlock Text 1"), QStringLiteral("Unlock Video 1")}));
}

TEST_F(TrackHeaderTest, TheTranscribingToggleShowsTheStatusAndDoesNothing)
{
    // The source track is locked as well, so the test shows that the transcribing toggle takes the
    // lock's place while it is up.
    open(make::project({make::locked(make::track(audio)), make::track(video)}));
    makeColumn();
    subtitleState(state).transcribingTrackID.set(trackAt(0).id);
    ASSERT_NE(toggle(0, Role::transcribing), nullptr);
    EXPECT_EQ(toggle(0, Role::lock), nullptr);
    EXPECT_EQ(toggle(0, Role::transcribing)->toolTip(), QStringLiteral("Transcribing…")) << "no status yet";
    subtitleState(state).transcriptionStatus.set(QStringLiteral("Sending sound…"));
    EXPECT_EQ(toggle(0, Role::transcribing)->toolTip(), QStringLiteral("Sending sound…"));
    EXPECT_EQ(toggle(1, Role::transcribing), nullptr) << "only the source track";
    // An odd number of clicks, so if each one flipped the lock the track would end up unlocked.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(toggle(0, Role::transcribing), Qt::LeftButton);
    EXPECT_TRUE(trackAt(0).isLocked);
    EXPECT_TRUE(steps().isEmpty());
    // Clearing the id is enough to bring the lock toggle back, as the track stayed locked
    // throughout.
    subtitleState(state).transcribingTrackID.set(std::nullopt);
    EXPECT_NE(toggle(0, Role::lock), nullptr);
}

TEST_F(TrackHeaderTest, BadgesFollowTheLevelAndTurnFainterWhenMuted)
{
    Track track = make::track(video);
    track.volume = 0.85f;
    open(make::project({track}));
    makeColumn();
    ASSERT_EQ(headerAt(0)->badges().size(), 1);
    // The same badge is read again after the mute and after the levels return to normal, so it has
    // to outlive those updates.
    HeaderBadge *level = headerAt(0)->badges().first();
    EXPECT_EQ(level->look().text(), QStringLiteral("85%"));
    EXPECT_EQ(level->toolTip(), QStringLiteral("Track level 85%. Change it in the track panel."));
    EXPECT_TRUE(level->isVisible());
    EXPECT_EQ(level->shownOpacity(), 0.75);
    EXPECT_TRUE(setMuted(state, trackAt(0).id, true));
    // Muting changes the opacity of the badge already shown, from 0.75 to 0.4, and does not
    // replace it.
    EXPECT_EQ(level->shownOpacity(), 0.4);
    EXPECT_TRUE(setTrackOpacity(state, trackAt(0).id, 0.5, false));
    ASSERT_EQ(headerAt(0)->badges().size(), 2);
    // The opacity badge comes after the level badge, so `last` finds it.
    EXPECT_EQ(headerAt(0)->badges().last()->look().text(), QStringLiteral("50%"));
    // 1.0005 is not exactly 1 but would read as 100%, so it counts as the normal level and gets no
    // badge.
    EXPECT_TRUE(setTrackVolume(state, trackAt(0).id, 1.0005f, false));
    EXPECT_TRUE(setTrackOpacity(state, trackAt(0).id, 1, false));
    EXPECT_TRUE(headerAt(0)->badges().isEmpty());
    EXPECT_FALSE(level->isVisible());
}

TEST_F(TrackHeaderTest, AClickOnTheStripOrTheNameActivatesTheTrackAndOpensThePanel)
{
    open(make::project({make::track(video, {make::clip(0, 2)}), make::track(audio)}));
    makeColumn();
    // A clip is selected first so that the check for an empty selection can show that the click on
    // the header cleared it.
    state.select(trackAt(0).clips[0].id);
    TrackHeaderRow *audioHeader = headerAt(1);
    EXPECT_FALSE(audioHeader->isActive());
    // The point is halfway down the 36-point audio header, on the strip itself.
    QTest::mouseClick(audioHeader, Qt::LeftButton, {}, QPoint(120, 18));
    EXPECT_EQ(state.activeTrack(), trackAt(1).id);
    EXPECT_TRUE(state.showTrackPanel());
    EXPECT_FALSE(state.selection().has_value());
    EXPECT_TRUE(audioHeader->isActive());
    EXPECT_TRUE(audioHeader->nameButton()->isActive());
    QTest::mouseClick(headerAt(0)->nameButton(), Qt::LeftButton);
    EXPECT_EQ(state.activeTrack(), trackAt(0).id);
    EXPECT_FALSE(audioHeader->isActive());
    // A header looks active when its track is the active one and the panel is open. The active
    // track is left as it is here, so the panel alone turns the look off.
    state.showTrackPanel.set(false);
    EXPECT_FALSE(headerAt(0)->isActive()) << "with the panel closed no header is active";
    // Activating a track and opening the panel are not edits, so nothing may be there to undo.
    EXPECT_TRUE(steps().isEmpty());
}

TEST_F(TrackHeaderTest, HoveringShowsOnTheStripUntilThePointerLeaves)
{
    open(make::project({make::track(video)}));
    makeColumn();
    TrackHeaderRow *header = headerAt(0);
    // Enter and leave are sent by hand, so the result does not depend on where the real pointer
    // is.
    QEnterEvent enter(QPointF(20, 20), QPointF(20, 20), QPointF(20, 20));
    QApplication::sendEvent(header, &enter);
    EXPECT_TRUE(header->isHovering());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(header, &leave);
    EXPECT_FALSE(header->isHovering());
}

TEST_F(TrackHeaderTest, ReturnThenAClickElsewhereRenamesOnceTrimmed)
{
    open(make::project({make::track(video, QStringLiteral("Old")), make::track(audio)}));
    // The field can take keyboard focus only in an active window, so the column is activated
    // first.
    makeColumn(true);
    TrackHeaderRow *header = headerAt(0);
    header->beginRename();
    ASSERT_TRUE(header->nameField()->isVisible());
    EXPECT_EQ(header->nameField()->text(), QStringLiteral("Old"));
    EXPECT_EQ(header->nameField()->placeholderText(), QStringLiteral("Name"));
    EXPECT_TRUE(header->nameField()->hasFocus());
    // The spaces and tabs around the name must go, while the hyphen inside stays.
    header->nameField()->setText(QStringLiteral(" \t B-roll \t "));
    QTest::keyClick(header->nameField(), Qt::Key_Return);
    // Return has already ended the edit. The click then takes the focus elsewhere, a second chance
    // to send the name, and the single step at the end shows that it was sent once.
    QTest::mouseClick(headerAt(1), Qt::LeftButton, {}, QPoint(120, 18));
    EXPECT_EQ(trackAt(0).name, QStringLiteral("B-roll"));
    EXPECT_FALSE(header->isEditingName());
    EXPECT_TRUE(header->nameButton()->isVisible());
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Rename Track")});
}

TEST_F(TrackHeaderTest, LeavingTheFieldSendsItsTextAndABlankNameKeepsTheOld)
{
    open(make::project({make::track(video, QStringLiteral("Old")), make::track(audio)}));
    makeColumn(true);
    struct Case
    {
        const char *typed;
        const char *name;
        int steps;
    };
    // The blank rows come first and must leave "Old" in place, so the last row still starts from
    // that name and makes the one real rename.
    const Case cases[] = {{" \t ", "Old", 0}, {"", "Old", 0}, {"Intro", "Intro", 1}};
    for (const Case &row : cases) {
        // Clears the history so that the step count belongs to this row alone.
        undo().removeAllActions();
        headerAt(0)->beginRename();
        headerAt(0)->nameField()->setText(QString::fromLatin1(row.typed));
        // A click on the other header ends the edit without Return, by taking the focus from the
        // field.
        QTest::mouseClick(headerAt(1), Qt::LeftButton, {}, QPoint(120, 18));
        EXPECT_FALSE(headerAt(0)->isEditingName()) << row.typed;
        EXPECT_EQ(trackAt(0).name, QString::fromLatin1(row.name)) << row.typed;
        EXPECT_EQ(steps().size(), row.steps) << row.typed;
    }
}

TEST_F(TrackHeaderTest, ARenameUnderWayWhenTheColumnGoesIsSentOnce)
{
    open(make::project({make::track(video, QStringLiteral("Old"))}));
    makeColumn(true);
    headerAt(0)->beginRename();
    headerAt(0)->nameField()->setText(QStringLiteral("Closing"));
    // Destroys the column and its headers with the field still open. The draft has to reach the
    // state on the way, and once, although closing the field and losing the focus could both send
    // it.
    column.reset();
    EXPECT_EQ(trackAt(0).name, QStringLiteral("Closing"));
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Rename Track")});
}

TEST_F(TrackHeaderTest, ATrackChangedElsewhereDuringARenameKeepsTheDraftOrDropsIt)
{
    open(make::project(
        {make::track(video, QStringLiteral("Old")), make::track(audio, QStringLiteral("Music"))}));
    makeColumn(true);
    headerAt(0)->beginRename();
    headerAt(0)->nameField()->setText(QStringLiteral("Mine"));
    // The name changes under the open field. The update must not overwrite the draft, and Return
    // then replaces "Theirs" with it.
    EXPECT_TRUE(renameTrack(state, trackAt(0).id, QStringLiteral("Theirs")));
    EXPECT_EQ(headerAt(0)->nameField()->text(), QStringLiteral("Mine"));
    QTest::keyClick(headerAt(0)->nameField(), Qt::Key_Return);
    EXPECT_EQ(trackAt(0).name, QStringLiteral("Mine")) << "leaving the field sends what was typed";

    headerAt(1)->beginRename();
    headerAt(1)->nameField()->setText(QStringLiteral("Gone"));
    const QUuid removed = trackAt(1).id;
    // The renames above are dropped from the history, so that the check at the end sees the
    // removal and whatever follows it.
    undo().removeAllActions();
    EXPECT_TRUE(removeTrack(state, removed, LockedRemoval::allowed));
    EXPECT_EQ(column->header(removed), nullptr);
    // No event loop runs here, so widgets waiting in `deleteLater` are destroyed by this call. A
    // header that goes with a draft in its field gets its last chance to send it here, and must
    // not add a step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(steps(), QStringList {QStringLiteral("Delete Music")}) << "no rename of a track that went";
}

TEST_F(TrackHeaderTest, OddNamesStayOnOneLineWithinTheNameArea)
{
    // One name too long for the area, one with both kinds of line break, one written right to
    // left, and one with emoji that take two UTF-16 units each.
    const QString names[] = {QString(500, QLatin1Char('w')), QStringLiteral("two\nlines\r\nhere"),
                             QStringLiteral("مرحبا بالعالم"), QStringLiteral("Trip 🎬🌊 ✨ day")};
    open(make::project({make::track(video), make::track(subtitles)}));
    makeColumn();
    for (const QString &name : names) {
        for (const int i : {0, 1}) {
            EXPECT_TRUE(renameTrack(state, trackAt(i).id, name));
            const TrackNameButton *button = headerAt(i)->nameButton();
            // The state cuts a name to `TextLengths::name` units. A shorter one stays whole, and
            // the `min` is needed because `first` must not be asked for more than the string
            // holds.
            const QString kept = name.first(std::min(name.size(), TextLengths::name));
            EXPECT_EQ(trackAt(i).name, kept);
            EXPECT_TRUE(button->toolTip().contains(kept));
            const QString shown = button->shownName();
            // The tooltip keeps the stored name, line breaks included, while the button's text
            // must be free of them to stay on one line.
            EXPECT_FALSE(shown.contains(QLatin1Char('\n')));
            EXPECT_FALSE(shown.isEmpty());
            // The width depends on the track's kind and not on the name: 66 points on the video
            // header and 120 on the subtitles one, the same for each name tried.
            EXPECT_EQ(button->width(), i == 0 ? 66 : 120);
            EXPECT_EQ(headerAt(i)->width(), 224) << "the header never grows with its name";
        }
    }
}

} // namespace
