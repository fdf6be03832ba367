#pragma once

// The values of the scripted-window switches and of the "--window-size=" option, read the same way
// whatever the user's locale: each number is one whole piece in the C locale's notation (decimal
// or hexadecimal, exponents, "inf" and "nan"), with no space around it and no unit. A value that
// does not read gives nothing; the caller then does nothing, and never reports it.
//
// Sizes and coordinates must be finite and no larger than Qt's widget limit (QWIDGETSIZE_MAX), so
// that nothing downstream turns a huge double into an int; sizes must also be above zero. Click
// counts are held to 1...maximumClickCount: no one clicks more than ten times in a row.
//
// Threads: any; the functions keep no state.

#include "editor/state/SettingsTab.h"

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace Launch {

inline constexpr int maximumClickCount = 10;

// One number filling the whole piece, or nothing.
std::optional<double> readNumber(QStringView piece);

// "WIDTHxHEIGHT", split at every lower-case "x" with empty pieces dropped; pieces that do not read
// are dropped too, and exactly two numbers must remain.
std::optional<QSizeF> windowSwitchSize(const QString &value);

struct Click
{
    // From the top-left corner of the window's frame.
    QPointF point;
    int count = 1;
};

// "X,Y[,COUNT]", split at every "," with empty pieces and pieces that do not read dropped; at
// least two numbers must remain, those after the third are ignored.
std::optional<Click> debugClick(const QString &value);

// The tab named exactly (case included) by `value`.
std::optional<SettingsTab> settingsTabNamed(const QString &value);

// The first "--window-size=" argument, lower-cased and split at "x" with empty pieces dropped:
// exactly two numbers, at least 400 wide and 300 high.
std::optional<QSizeF> windowSizeOption(const QStringList &arguments);

} // namespace Launch
