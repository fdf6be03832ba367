#pragma once

#include <QString>
#include <QStringList>

// Why a template could not be read: the kind of fault and where it lies, kept apart from its
// wording until Template::describe() makes the user's line of it.
struct TemplateReadError
{
    enum class Kind { missingKey, wrongType, nullValue, damagedData };

    Kind kind = Kind::damagedData;
    // The keys from the top object down: to the faulty value, or for a missing key to the object
    // that lacks it. An array index is written "[2]".
    QStringList path;
    // The missing key's name; for the other kinds the sentence saying what is wrong.
    QString detail;

    bool operator==(const TemplateReadError &) const = default;
};
