#pragma once

#include <QString>
#include <QUuid>

#include <optional>
#include <string_view>

// UUIDs are written as 36 upper-case characters and read in either case, only in the exact
// 8-4-4-4-12 form: no braces, no "urn:uuid:", no missing hyphens.
QString uuidText(const QUuid &id);
std::optional<QUuid> parseUuid(std::string_view text);
std::optional<QUuid> parseUuid(const QString &text);
