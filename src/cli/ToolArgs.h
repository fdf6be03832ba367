#pragma once

// The arguments of one tool call and the accessors every tool reads them with. Values reach a tool
// loosely typed: the `cli` client types bare words itself, and other programs write requests by
// hand, so a number may come as text, a flag as a word or a number, a list as one comma-separated
// text. The accessors decide only the syntax of a value; ranges are each tool's, and which values a
// call must give is the tool's declaration (Tool::check), checked before the tool runs.
//
// Two tiers: the reads that decide a value's syntax return a Result, and Tool::check runs them
// over every declared number, flag and number list before the tool starts. A tool then reads what
// the table has checked in plain typed form (number(), flag(), numbers(), choice()), with nothing
// left to refuse.
//
// Invariants: an accessor gives nothing for a parameter that is absent or JSON null, and never
// applies a default. Numbers are read in the C locale whatever the user's, and one that is not
// finite ("inf", "nan", "1e999") is refused like any other bad number: no tool hands one on to the
// project. Blanks are tabs and the Unicode space separators, never line breaks.
//
// Threads: pure functions of the arguments, on any thread.
//
// Failure: an Error whose sentence begins with the parameter's name; nothing changes.

#include "model/Result.h"
#include "model/json/EnumNames.h"
#include "model/json/JSONValue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// A number as tools read it from text: the whole text in the C library's syntax (sign, digits,
// point, exponent, hexadecimal), finite. Trimming is the caller's: white space at either end fails.
std::optional<double> toolNumber(const QString &text);

// Named values, with positional values already given their names (the key "_" is never present),
// and the request's working folder, against which relative paths in the arguments resolve.
struct ToolArgs
{
    JSONValue raw = JSONValue::Object();
    std::optional<QUrl> cwd;

    // The value under `name`; null when it is absent or JSON null.
    const JSONValue *value(const QString &name) const;

    // Text as given, or the compact JSON of any other value, trimmed of white space; nothing when
    // that leaves it empty. Never fails.
    std::optional<QString> string(const QString &name) const;
    // string() of a parameter the tool declares required, which Tool::check has seen given: never
    // empty when the tool runs.
    QString required(const QString &name) const;
    // A text split at commas (blank pieces dropped, the rest trimmed of blanks), or an array's
    // texts as they are and numbers as decimals ("3.0"), other elements skipped. Nothing for any
    // other value. Never fails.
    std::optional<QStringList> strings(const QString &name) const;
    // A number, or a text that is one once trimmed of blanks: "<name> must be a number.".
    Result<std::optional<double>> double_(const QString &name) const;
    // An array of numbers or numeric texts, one number, or a comma-separated text of them:
    // "<name> must be numbers.".
    Result<std::optional<QList<double>>> doubles(const QString &name) const;
    // A flag, a number (zero is false) or one of true/yes/on/1 and false/no/off/0 in any case,
    // untrimmed: "<name> must be true or false.".
    Result<std::optional<bool>> bool_(const QString &name) const;

    // double_(), bool_() and doubles() of a parameter the tool declares a number, a boolean or an
    // array of numbers, which Tool::check has read well formed: nothing only when it is absent.
    std::optional<double> number(const QString &name) const;
    std::optional<bool> flag(const QString &name) const;
    std::optional<QList<double>> numbers(const QString &name) const;
    // The case of E whose raw value is the word given for a parameter declaring E's raw values
    // (lower case) as its "enum", which Tool::check has found among them in some letter case.
    template<NamedEnum E> std::optional<E> choice(const QString &name) const
    {
        const std::optional<QString> word = string(name);
        return word ? fromRawValue<E>(word->toLower()) : std::nullopt;
    }

    // A path as a file location (ToolPaths.cpp): "~" and "~user" expanded; an absolute path taken
    // as written; a relative one joined to the working folder and cleaned of "." and "..". The
    // file need not exist. Without a working folder a relative path is refused.
    Result<QUrl> resolve(const QString &path) const;
};
