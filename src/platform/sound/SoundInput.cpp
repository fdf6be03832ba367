/*
 * Converts raw samples of four encodings to floats, with bytesPerSample() giving the number of
 * samples in the buffer. Channels are not separated, so interleaved input stays interleaved.
 */
#include "platform/sound/SoundInput.h"

#include <cstdint>
#include <cstring>

int SoundInputFormat::bytesPerSample() const
{
    switch (sample) {
    case Sample::u8:
        return 1;
    case Sample::s16:
        return 2;
    case Sample::s32:
    case Sample::f32:
        return 4;
    }
    return 4;
}

namespace {

template<class T> float sampleAt(const char *bytes, qsizetype index)
{
    T value;
    // Copied rather than cast, because the bytes need not be aligned for T.
    std::memcpy(&value, bytes + index * qsizetype(sizeof(T)), sizeof(T));
    return float(value);
}

} // namespace

std::vector<float> SoundInputFormat::toFloat(const QByteArray &raw) const
{
    // Integer division drops a trailing partial sample: 7 bytes of s16 give 3 values.
    const qsizetype count = raw.size() / bytesPerSample();
    std::vector<float> out(static_cast<size_t>(count));
    const char *bytes = raw.constData();
    for (qsizetype i = 0; i < count; ++i) {
        switch (sample) {
        case Sample::u8:
            // Unsigned samples rest at 128: 0 becomes -1, 128 becomes 0 and 255 about 0.992.
            out[size_t(i)] = (sampleAt<uint8_t>(bytes, i) - 128.0f) / 128.0f;
            break;
        case Sample::s16:
            out[size_t(i)] = sampleAt<int16_t>(bytes, i) / 32768.0f;
            break;
        case Sample::s32:
            out[size_t(i)] = float(double(sampleAt<int32_t>(bytes, i)) / 2147483648.0);
            break;
        case Sample::f32:
            // Passed on unscaled and unclamped, so values beyond 1 stay as they are.
            out[size_t(i)] = sampleAt<float>(bytes, i);
            break;
        }
    }
    return out;
}
