// What a track header shows and where the column puts it: the toggles of each kind and flag with
// their symbols, tints and tooltips, the badges and their rounding, the strip's looks, and the
// headers and menu against the rows at several scrolls.

#include "timeline/scene/TrackHeaderContent.h"
#include "fixtures/Builders.h"
#include "timeline/scene/TrackHeaderLayout.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace timeline;
using Role = HeaderToggleRole;

// One row of the toggle table: change edits a newly made track, the look is computed from that
// track and transcription, and toggles lists the expected result in display order.
struct ToggleCase
{
    const char *name;
    TrackKind kind;
    std::function<void(Track &)> change;
    // An empty value means no transcription is running. In the rows that set it, the first member
    // turns the transcribing toggle on and the second is the status used as its tooltip, with
    // "Transcribing…" standing in for a missing status.
    HeaderTranscription transcription;
    QList<HeaderToggleLook> toggles;
};

const QString magnetSymbol = QStringLiteral("arrow.right.and.line.vertical.and.arrow.left");
// Shared by the locked rows of video, text and subtitles. There is no matching "off" look, because
// an unlocked track shows no lock toggle at all.
const HeaderToggleLook lockOn {Role::lock, QStringLiteral("lock.fill"), true, kit::Colour::warning,
                               QStringLiteral("Locked: no edits until unlocked. Click to unlock.")};
const HeaderToggleLook muteOff {Role::mute, QStringLiteral("speaker.wave.2.fill"), false,
                                kit::Colour::destructive, QStringLiteral("Mute track")};
const HeaderToggleLook soloOff {Role::solo, QStringLiteral("headphones"), false, kit::Colour::insertion,
                                QStringLiteral("Solo: hear only soloed tracks")};
// For visibility, on means the picture is shown, so isHidden = true must give on = false. Mute and
// solo work the other way round: their toggles are on when the flag is set.
const HeaderToggleLook pictureShown {
    Role::visibility, QStringLiteral("eye"), true, kit::Colour::bright,
    QStringLiteral("Hide this track's picture (not previewed or exported; sound still plays)")};

// Expected magnet toggle of a video or audio track. Text tracks share the symbol and tint but say
// "texts" in the tooltip, so their rows spell the toggle out.
HeaderToggleLook clipsMagnet(bool on)
{
    return {Role::magnet, magnetSymbol, on, kit::Colour::bright,
            on ? QStringLiteral("Magnetic: clips stay packed, trims ripple")
               : QStringLiteral("Free: clips sit where you put them")};
}

// The first place is contested: a running transcription replaces the lock, and a lock replaces the
// magnet. A locked audio track being transcribed therefore starts with the transcribing toggle and
// shows neither of the others. Subtitles have no magnet even when isMagnetic is set, and only
// video, text and subtitles get a visibility toggle.
TEST(TrackHeaderLook, EachKindAndFlagShowsItsTogglesInOrder)
{
    using enum TrackKind;
    const auto none = [](Track &) { };
    const ToggleCase cases[] = {
        {"magnetic video",
         video,
         [](Track &t) { t.isMagnetic = true; },
         {},
         {clipsMagnet(true), muteOff, soloOff, pictureShown}},
        {"free audio", audio, none, {}, {clipsMagnet(false), muteOff, soloOff}},
        {"locked video",
         video,
         [](Track &t) { t.isLocked = true; },
         {},
         {lockOn, muteOff, soloOff, pictureShown}},
        {"muted, soloed, hidden video",
         video,
         [](Track &t) {
             // All three flags are set at once to show that they don't affect each other: mute and
             // solo turn on, visibility turns off, and the magnet stays in its free form.
             t.isMuted = true;
             t.isSolo = true;
             t.isHidden = true;
         },
         {},
         {clipsMagnet(false),
          {Role::mute, QStringLiteral("speaker.slash.fill"), true, kit::Colour::destructive,
           QStringLiteral("Unmute track")},
          {Role::solo, QStringLiteral("headphones"), true, kit::Colour::insertion, QStringLiteral("Unsolo")},
          {Role::visibility, QStringLiteral("eye.slash"), false, kit::Colour::bright,
           QStringLiteral("Show this track's picture")}}},
        {"locked audio being transcribed",
         audio,
         [](Track &t) { t.isLocked = true; },
         {true, QStringLiteral("Uploading sound…")},
         {{Role::transcribing, QStringLiteral("ellipsis.circle"), true, kit::Colour::warning,
           QStringLiteral("Uploading sound…")},
          muteOff,
          soloOff}},
        {"transcribed without a status",
         audio,
         none,
         {true, std::nullopt},
         {{Role::transcribing, QStringLiteral("ellipsis.circle"), true, kit::Colour::warning,
           QStringLiteral("Transcribing…")},
          muteOff,
          soloOff}},
        {"text",
         text,
         [](Track &t) { t.isMagnetic = true; },
         {},
         {{Role::magnet, magnetSymbol, true, kit::Colour::bright,
           QStringLiteral("Magnetic: texts stay packed, trims ripple")},
          {Role::visibility, QStringLiteral("eye"), true, kit::Colour::bright,
           QStringLiteral("Hide text (not previewed or exported)")}}},
        {"free text",
         text,
         none,
         {},
         {{Role::magnet, magnetSymbol, false, kit::Colour::bright,
           QStringLiteral("Free: texts sit where you put them")},
          {Role::visibility, QStringLiteral("eye"), true, kit::Colour::bright,
           QStringLiteral("Hide text (not previewed or exported)")}}},
        {"locked hidden text",
         text,
         [](Track &t) {
             // The lock takes the magnet's place while visibility still follows isHidden, so a
             // locked track can show that it is hidden.
             t.isLocked = true;
             t.isHidden = true;
         },
         {},
         {lockOn,
          {Role::visibility, QStringLiteral("eye.slash"), false, kit::Colour::bright,
           QStringLiteral("Show text")}}},
        {"subtitles, magnetic or not",
         subtitles,
         [](Track &t) { t.isMagnetic = true; },
         {},
         {{Role::visibility, QStringLiteral("eye"), true, kit::Colour::bright,
           QStringLiteral("Hide subtitles (not previewed or exported)")}}},
        {"locked subtitles",
         subtitles,
         [](Track &t) { t.isLocked = true; },
         {},
         {lockOn,
          {Role::visibility, QStringLiteral("eye"), true, kit::Colour::bright,
           QStringLiteral("Hide subtitles (not previewed or exported)")}}},
    };
    for (const ToggleCase &row : cases) {
        // A new track for each row keeps the flags set by one case from leaking into the next.
        Track track = make::track(row.kind, QStringLiteral("T"));
        row.change(track);
        const TrackHeaderLook look = trackHeaderLook(track, row.transcription);
        // The sizes must match before the loop, which indexes row.toggles by the length of
        // look.toggles.
        ASSERT_EQ(look.toggles.size(), row.toggles.size()) << row.name;
        for (qsizetype i = 0; i < look.toggles.size(); ++i) {
            const HeaderToggleLook &got = look.toggles[i];
            const HeaderToggleLook &want = row.toggles[i];
            EXPECT_EQ(got.role, want.role) << row.name << " #" << i;
            EXPECT_EQ(got.symbol, want.symbol) << row.name << " #" << i;
            EXPECT_EQ(got.on, want.on) << row.name << " #" << i;
            EXPECT_EQ(got.tint, want.tint) << row.name << " #" << i;
            EXPECT_EQ(got.help, want.help) << row.name << " #" << i;
        }
    }
}

// The name's width depends on the kind and not on the toggles shown: unlocked video has four
// toggles and audio three, yet both leave 66. The track's name, "Voice", is written into the
// tooltip, so a changed name must change the help text too.
TEST(TrackHeaderLook, IconNameWidthAndTooltipFollowTheKind)
{
    struct Case
    {
        TrackKind kind;
        const char *icon;
        double width;
        const char *help;
    };
    const Case cases[] = {
        {TrackKind::video, "film", 66,
         "Open Voice's properties. It becomes the active track for Split (S) and Import (Ctrl+I)."},
        {TrackKind::audio, "waveform", 66,
         "Open Voice's properties. It becomes the active track for Split (S) and Import (Ctrl+I)."},
        {TrackKind::subtitles, "captions.bubble", 120, "Open Voice: edit the bars, style and position."},
        {TrackKind::text, "textformat", 94,
         "Open Voice. Texts are edited in the viewer and the clip sidebar."},
    };
    for (const Case &row : cases) {
        const TrackHeaderLook look = trackHeaderLook(make::track(row.kind, QStringLiteral("Voice")), {});
        EXPECT_EQ(look.icon, QLatin1String(row.icon));
        EXPECT_EQ(look.nameWidth, row.width);
        EXPECT_EQ(look.nameHelp, QString::fromUtf8(row.help));
    }
}

// A badge appears only when its level differs from 1 by more than a small tolerance: 1.0005 and
// 0.9995 show nothing, while 0.85 shows "85%". Levels above full count as well, so 1.5 gives
// "150%". The volume badge dims with mute and the opacity badge with hide, each independently of
// the other.
TEST(TrackHeaderLook, BadgesShowLevelsAwayFromFullAndDimWithMuteOrHide)
{
    struct Case
    {
        const char *name;
        TrackKind kind;
        float volume;
        double opacity;
        bool muted;
        bool hidden;
        // Expected badge texts, volume before opacity. The dims below run parallel to them and
        // must have the same length, since one index reads both lists.
        QStringList texts;
        QList<bool> dims;
    };
    const Case cases[] = {
        {"full", TrackKind::video, 1, 1, false, false, {}, {}},
        {"within a thousandth", TrackKind::video, 1.0005f, 0.9995, false, false, {}, {}},
        {"level", TrackKind::video, 0.85f, 1, false, false, {"85%"}, {false}},
        {"muted level", TrackKind::audio, 0.85f, 1, true, false, {"85%"}, {true}},
        {"opacity", TrackKind::video, 1, 0.5, false, false, {"50%"}, {false}},
        {"both, hidden", TrackKind::video, 1.5f, 0.5, false, true, {"150%", "50%"}, {false, true}},
        {"audio never shows opacity", TrackKind::audio, 1, 0.5, false, false, {}, {}},
        {"silent", TrackKind::audio, 0, 1, false, false, {"0%"}, {false}},
        {"text has no badges", TrackKind::text, 0.5f, 0.5, false, false, {}, {}},
    };
    for (const Case &row : cases) {
        Track track = make::track(row.kind);
        track.volume = row.volume;
        track.opacity = row.opacity;
        track.isMuted = row.muted;
        track.isHidden = row.hidden;
        const QList<HeaderBadgeLook> badges = trackHeaderLook(track, {}).badges;
        ASSERT_EQ(badges.size(), row.texts.size()) << row.name;
        for (qsizetype i = 0; i < badges.size(); ++i) {
            EXPECT_EQ(badges[i].text(), row.texts[i]) << row.name;
            EXPECT_EQ(badges[i].dim, row.dims[i]) << row.name;
        }
    }
    // Both levels are away from full here, so the volume badge is at index 0 and the opacity badge
    // at index 1. The help text repeats the same rounded percentage as the badge.
    Track video = make::track(TrackKind::video);
    video.volume = 0.85f;
    video.opacity = 0.5;
    const QList<HeaderBadgeLook> badges = trackHeaderLook(video, {}).badges;
    EXPECT_EQ(badges[0].symbol, QStringLiteral("speaker.wave.1"));
    EXPECT_EQ(badges[0].help, QStringLiteral("Track level 85%. Change it in the track panel."));
    EXPECT_EQ(badges[1].symbol, QStringLiteral("circle.lefthalf.filled"));
    EXPECT_EQ(badges[1].help, QStringLiteral("Track opacity 50%. Change it in the track panel."));
}

TEST(TrackHeaderLook, PercentsRoundHalvesAwayFromZero)
{
    // 0.125 is exactly 12.5 percent and tells the rounding rules apart: away from zero gives 13,
    // where halves to even would give 12. Its negative must give -13, not -12. 1.0049 is 100.49
    // percent, below the half, and stays at 100.
    const std::pair<double, long long> cases[]
        = {{0.855, 86}, {0.845, 85}, {0.125, 13}, {-0.125, -13}, {1.0049, 100}, {2.0, 200}, {0, 0}};
    for (const auto &[fraction, percent] : cases)
        EXPECT_EQ(roundedPercent(fraction), percent) << fraction;
    // NaN has no integer value, and the standard library's rounding to an integer leaves its
    // result unspecified, so zero is fixed here as the answer.
    EXPECT_EQ(roundedPercent(std::numeric_limits<double>::quiet_NaN()), 0);
}

// Active wins over hovering: an active strip has the same full fill and no outline whether or not
// the pointer is over it. Hovering changes only an inactive strip, which gets the subtle fill and
// an outline in the colour of the active fill.
TEST(TrackHeaderLook, TheStripIsBrightestWhenActiveAndOutlinedOnlyOnHover)
{
    struct Case
    {
        bool active;
        bool hovering;
        QColor fill;
        QColor outline;
    };
    const QColor clear = Qt::transparent, subtle = kit::colour(kit::Colour::fillSubtle),
                 fill = kit::colour(kit::Colour::fill);
    const Case cases[] = {{false, false, clear, clear},
                          {false, true, subtle, fill},
                          {true, false, fill, clear},
                          {true, true, fill, clear}};
    for (const Case &row : cases) {
        const HeaderStripLook look = headerStripLook(row.active, row.hovering);
        // rgba() compares the packed eight-bit channels, whereas comparing QColor objects would
        // also take their colour spec into account.
        EXPECT_EQ(look.fill.rgba(), row.fill.rgba()) << row.active << row.hovering;
        EXPECT_EQ(look.outline.rgba(), row.outline.rgba()) << row.active << row.hovering;
    }
}

// The headers are laid out from the same row list as the tracks, so each one must carry its
// track's ID and sit at its row's height, shifted up by the scroll.
TEST(HeaderColumnLayout, HeadersStandLevelWithTheirRowsAndTheMenuBelowThem)
{
    using enum TrackKind;
    const QList<Track> tracks {make::track(video), make::track(audio), make::track(text)};
    const QList<RowLayout> rows = Metrics::rows(tracks);
    // The offset is applied without clamping. At 150 the first header's top is 32 - 150 = -118,
    // above the column, and at -3 everything moves down by 3.
    for (const double scroll : {0.0, 8.0, 40.0, 150.0, -3.0}) {
        const HeaderColumnLayout layout = headerColumnLayout(rows, scroll);
        ASSERT_EQ(layout.headers.size(), 3);
        // Unscrolled tops in row order, with a gap of 6 between rows: 32 + 64 + 6 = 102, then 102
        // + 36 + 6 = 144.
        const double tops[] = {32, 102, 144};
        const double heights[] = {64, 36, 34};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(layout.headers[i].trackID, tracks[i].id);
            EXPECT_EQ(layout.headers[i].frame, QRectF(8, tops[i] - scroll, 224, heights[i])) << scroll;
        }
        // The last row ends at 144 + 34 = 178, so a further row would start at 184, and the menu
        // stands 3 below that, at 187.
        EXPECT_EQ(layout.menu, QPointF(14, 187 - scroll)) << scroll;
    }
    // With no rows the menu stands 3 below where the first row would start: 32 + 3 = 35, less the
    // scroll of 20, gives 15.
    const HeaderColumnLayout empty = headerColumnLayout({}, 20);
    EXPECT_TRUE(empty.headers.isEmpty());
    EXPECT_EQ(empty.menu, QPointF(14, 15));
}

} // namespace
