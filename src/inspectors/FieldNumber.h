#pragma once

// The number fields' text: how a value is shown and what a typed text commits.
//
// A value shows with one decimal place in the C locale ("100.0", "-12.5") whatever the desktop's
// language. A typed text loses every "%", then spaces and tabs at both ends, and must then be one
// whole decimal number: optional sign, digits, optional point and exponent. Commas, grouping,
// units, trailing text, hexadecimal forms, infinities, not-a-number and numbers too large for a
// double are refused like a word, so that nothing typed stores a value that is not finite.

#include <QString>

#include <optional>

QString formatFieldNumber(double value);
std::optional<double> parseFieldNumber(const QString &text);

// What leaving or submitting a field commits: nothing when the text is still the one the field
// last showed (tabbing through a field must not round a stored 12.345 to 12.3), when it does not
// parse, or when its number equals `value`; otherwise the number.
std::optional<double> fieldCommit(const QString &text, const QString &lastShown, double value);
