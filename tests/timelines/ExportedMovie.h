#pragma once

// An exported MP4 read back with the program's own readers: its length and its picture at a time,
// converted to an SDR picture of a given size, as a player would show it.

#include "model/Result.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace av {
class Asset;
class ExactFrameReader;
} // namespace av

class ExportedMovie
{
public:
    static Result<ExportedMovie> open(const QString &path);
    ExportedMovie(ExportedMovie &&) noexcept;
    ~ExportedMovie();

    // The longest of its tracks, in seconds.
    double duration() const;
    bool hasPicture() const { return m_reader != nullptr; }
    // The frame shown at `time`, at `size`; null when it cannot be read.
    QImage pictureAt(double time, QSize size);

private:
    ExportedMovie() = default;

    std::shared_ptr<const av::Asset> m_asset;
    std::unique_ptr<av::ExactFrameReader> m_reader;
};
