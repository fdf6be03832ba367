#pragma once

// The workspace style files, settings/caption-styles.json and settings/text-styles.json: one object
// with the default style's id under "default" (left out when there is none) and every style, in
// list order, under "styles". Written pretty with sorted keys; each style needs all its keys.

#include "model/overlays/CaptionStyle.h"

#include <QByteArray>
#include <QList>
#include <QUuid>

#include <optional>

struct StyleFile
{
    std::optional<QUuid> defaultID;
    QList<CaptionStyle> styles;

    // Nothing when a number cannot be written.
    std::optional<QByteArray> encoded() const;
    // Fails with the first broken value's description.
    static Result<StyleFile> decoded(const QByteArray &bytes);
};

template<> struct JsonCodec<StyleFile>
{
    static JSONValue encode(const StyleFile &file);
    static StyleFile decode(const JSONValue &value);
};
