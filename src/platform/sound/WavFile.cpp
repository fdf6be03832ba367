/*
 * Walks the chunks of a RIFF/WAVE file held in memory, takes the format from "fmt " and returns at
 * the first "data" chunk that follows a usable one. Other chunks are skipped by their size.
 * Numbers are read as little-endian whatever the machine's own order.
 */
#include "platform/sound/WavFile.h"

#include <QFile>
#include <QtEndian>

#include <cstdint>

namespace {

constexpr uint16_t kIntegerPcm = 1;
constexpr uint16_t kFloatPcm = 3;
constexpr uint16_t kExtensible = 0xFFFE;

// Tag and width must both match: 32 bits mean float or integer depending on the tag, and 24-bit
// sound is refused.
std::optional<SoundInputFormat::Sample> sampleOf(uint16_t tag, uint16_t bits)
{
    if (tag == kFloatPcm && bits == 32)
        return SoundInputFormat::Sample::f32;
    if (tag != kIntegerPcm)
        return std::nullopt;
    switch (bits) {
    case 8:
        return SoundInputFormat::Sample::u8;
    case 16:
        return SoundInputFormat::Sample::s16;
    case 32:
        return SoundInputFormat::Sample::s32;
    default:
        return std::nullopt;
    }
}

uint16_t u16(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<uint16_t>(bytes.constData() + at);
}

uint32_t u32(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<uint32_t>(bytes.constData() + at);
}

// The "fmt " chunk's format; WAVE_FORMAT_EXTENSIBLE keeps the real tag in its subformat.
std::optional<SoundInputFormat> formatOf(const QByteArray &chunk)
{
    // The last field read below is the two bytes at 14.
    if (chunk.size() < 16)
        return std::nullopt;
    uint16_t tag = u16(chunk, 0);
    // An extensible chunk too short to hold a subformat keeps its tag, which sampleOf() refuses.
    if (tag == kExtensible && chunk.size() >= 26)
        tag = u16(chunk, 24);
    const std::optional<SoundInputFormat::Sample> sample = sampleOf(tag, u16(chunk, 14));
    if (!sample)
        return std::nullopt;
    const SoundInputFormat format {int(u32(chunk, 4)), int(u16(chunk, 2)), *sample};
    return format.isUsable() ? std::optional(format) : std::nullopt;
}

} // namespace

std::optional<WavFile> WavFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<SoundInputFormat> format;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        // A size that runs past the end of the file is cut to what is there, so a truncated
        // recording still gives its frames.
        const qsizetype size = std::min<qsizetype>(u32(bytes, at + 4), bytes.size() - at - 8);
        // Sound data is cut to whole frames below: 4002 bytes of 16-bit stereo, at 4 bytes a
        // frame, become 4000.
        const QByteArray chunk = bytes.mid(at + 8, size);
        if (id == "fmt ")
            format = formatOf(chunk);
        else if (id == "data" && format)
            return WavFile {*format, chunk.left(chunk.size() - chunk.size() % format->bytesPerFrame())};
        // Chunks are padded to an even length that the size leaves out: a 5-byte chunk at 12 puts
        // the next at 26.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}
