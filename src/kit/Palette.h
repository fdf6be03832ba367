#pragma once

// The program's colours, by role. Every window is dark whatever the desktop's theme, so the roles
// are fixed values, not read from the desktop: surfaces from the darkest (the canvas behind video
// and the timeline) to the lightest (controls), text in four tones each fainter than the one
// before, translucent fills for buttons and cards, and the few hues (accent, destructive red,
// warning orange, the timeline's lanes). No view picks a colour of its own; a view that needs a
// new one adds a role here.
//
// Threads: any (plain values).

#include <QColor>

class QPalette;

namespace kit {

enum class Colour {
    // Surfaces, darkest first.
    canvas, // behind video and the timeline's tracks
    field, // text fields, lists
    panel, // side panes, track rows
    window, // windows and sheets
    raised, // cards, tooltips, menus, placeholders
    control, // clip bodies, the off track of a switch
    separator, // lines between parts, opaque
    // The stand-in picture behind a caption or text sample where there is no video: a gradient
    // from the first at the top down to the second (Surfaces.h).
    sampleTop,
    sampleBottom,
    // Text, brightest first; the dimmer tones are the primary text at a lower opacity.
    text,
    textSecondary,
    textTertiary,
    textQuaternary,
    // Pure white: glyphs on the accent or over video, the playhead, a selection outline.
    bright,
    // Pure black: the frame of the preview where no picture covers it.
    videoBlack,
    // Translucent whites laid over any surface: a card or hovered row, a button's fill, pressed,
    // and a card's edge.
    fillSubtle,
    fill,
    fillPressed,
    border,
    // Hues.
    accent,
    accentPressed,
    selection, // selected rows and text
    destructive, // destroying actions, recording
    warning, // a missing folder, a locked track, a problem to fix
    insertion, // the insertion line and a changed level
    success, // a finished step, a level meter's safe part
    captionLane,
    textLane,
    lockedLane, // a locked track's row, warm so it reads as held
    // The safe-area guides over the preview, one hue per surface a reel is published on.
    reelsGuide,
    feedGuide,
    gridGuide,
    squareGuide,
    // The mark of the features that make a video for you, a pink-to-violet gradient.
    magicStart,
    magicEnd,
    shadow, // under menus and sheets, and the dimming behind a sheet
};

// The role's colour, with its own opacity.
QColor colour(Colour role);
// The role's colour at `alpha` times its own opacity.
QColor colour(Colour role, double alpha);

// The hue of the timeline's audio clips by the audio track's position: teal, violet, orange,
// blue, then again.
QColor audioLane(int index);

// The roles as a Qt palette, for the theme to set on the application.
QPalette darkPalette();

} // namespace kit
