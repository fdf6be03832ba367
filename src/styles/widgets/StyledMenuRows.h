#pragma once

// What a StyledMenu builds: its flat list of rows, the signature that decides whether the built
// rows must change, and the PNG dump of rows the debug opening writes. Pure functions over values;
// the dump needs a QGuiApplication for its fonts. Main thread.

#include "StyledMenuRow.h"
#include "StyledPopUpButton.h"

#include <QList>
#include <QString>

// The pull-down's title (when it is one), then per section its header (only when titled) and its
// items, then, when there are extras, a separator and the extras.
QList<StyledMenuRow> styledMenuRows(const StyledMenu &menu);

// Each section's title and each item's id, title, check mark and whether it has an image, all
// joined by U+0001; then "|", the selection and the extras' titles one after another.
QString styledMenuSignature(const StyledMenu &menu);

// Draws the rows 420 points wide and 40 points per row on the kit's raised surface, every row
// counted: each row's image at x 12, vertically centred, and its title in the text colour after it
// (at x 12 without an image, 10 points after the image with one), in the row's font or else the
// kit's body text. Writes
// the PNG to `path`, replacing what is there; true when it was written.
bool writeStyledMenuRows(const QList<StyledMenuRow> &rows, const QString &path);
