// A transcription chunk's reply body, read as the transcription client reads it: the service
// client's answer with status 200, then the words of its first alternative, then the caption bars
// the words make with the default settings. A reply is words or a sentence; bars keep finite times.
#include "FuzzTarget.h"
#include "account/QuenloClient.h"
#include "subtitles/CaptionSegmenter.h"
#include "subtitles/DeepgramResponse.h"
#include "subtitles/TranscriptionSettings.h"

#include <cmath>

std::optional<QString> fuzz::transcriptionReply(const QByteArray &input)
{
    const QuenloResult<JSONValue::Object> reply = QuenloClient::interpret({200, input});
    if (!reply)
        return reply.error().message.isEmpty()
            ? std::optional(QStringLiteral("an answer refused without a sentence"))
            : std::nullopt;
    const Result<QList<CaptionWord>> words = DeepgramResponse::words(*reply);
    if (!words)
        return words.error().message.isEmpty()
            ? std::optional(QStringLiteral("a reply refused without a sentence"))
            : std::nullopt;
    const TranscriptionSettings::Values defaults;
    for (const CaptionBar &bar :
         CaptionSegmenter::bars(*words, defaults.maxWordsPerBar, defaults.maxBarDuration,
                                defaults.pauseThreshold, std::nullopt)) {
        if (!std::isfinite(bar.start) || !std::isfinite(bar.end))
            return QStringLiteral("the words make a bar without finite times");
    }
    return std::nullopt;
}
