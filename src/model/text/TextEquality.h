#pragma once

#include <QString>

#include <optional>

// Texts are equal as Unicode text: canonically equivalent sequences ("é" precomposed and "e" with a
// combining accent) compare equal, and hash alike.
bool sameText(const QString &a, const QString &b);
bool sameText(const std::optional<QString> &a, const std::optional<QString> &b);
size_t textHash(const QString &text, size_t seed = 0);
