#pragma once

#include "model/json/JsonCodec.h"

#include <QString>
#include <QUrl>
#include <QUuid>

enum class MediaKind { video, image, audio };

template<> struct EnumNames<MediaKind>
{
    static constexpr std::array<std::pair<MediaKind, std::string_view>, 3> entries {{
        {MediaKind::video, "video"},
        {MediaKind::image, "image"},
        {MediaKind::audio, "audio"},
    }};
};

// A media file the project knows. `playbackURL` is what composition opens: the file itself, or
// for a photo the still movie rendered from it (whose length `duration` then is).
struct MediaAsset
{
    QUuid id;
    QUrl url;
    QUrl playbackURL;
    MediaKind kind = MediaKind::video;
    double duration = 0;
    QString displayName;

    bool operator==(const MediaAsset &other) const;
};

template<> struct JsonCodec<MediaAsset>
{
    static JSONValue encode(const MediaAsset &asset);
    static MediaAsset decode(const JSONValue &value);
};
