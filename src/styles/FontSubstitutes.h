#pragma once

// The face each font name of the presets and the font pickers is drawn in on this system.
//
// Styles keep the names they were made with: PostScript names of the program's own fonts and of
// fonts that come with macOS, and the "system:" and "mono:" names, whose system font has six real
// weights there. Files and tables never change; only drawing turns a name into a face here. Every
// face the table names is free, installed by scripts/setup from a Debian or npm package and copied
// into the program's font folder by scripts/fetch-fonts, and chosen to be of the same kind (serif,
// geometric, monospaced, ...) and weight as the face it stands for.
//
// Failure: a face that is not installed (its file missing or unreadable) draws as the row's
// fallback, the "system:" or "mono:" name of its weight; when that face is missing too, the
// desktop's own font of that weight is drawn. Nothing is reported.

#include <QStringView>

#include <span>

struct FontSubstitute
{
    const char *name; // as styles spell it
    const char *face; // the PostScript name of the face drawn for it
    // The "system:" or "mono:" name drawn when `face` is missing; empty in the rows of those names,
    // which then take the desktop's font.
    const char *fallback;
};

// The program's table: one row per font option and per "system:" and "mono:" weight.
std::span<const FontSubstitute> fontSubstitutes();

// The row of `name` (case-sensitive) in `table`, or null.
const FontSubstitute *fontSubstitute(std::span<const FontSubstitute> table, QStringView name);
