// The analysis gateway's reply body, read as a reel analysis reads it: the gateway answer with
// status 200 as the client interprets it (invalid UTF-8 replaced, any JSON value at the top), then
// the analysis in the first candidate's text parts. The reply is a value or a sentence.
#include "FuzzTarget.h"
#include "templates/GeminiClient.h"

std::optional<QString> fuzz::analysisReply(const QByteArray &input)
{
    const QuenloResult<JSONValue> body = GeminiClient::interpret({200, input}, QStringLiteral("Gemini"));
    if (!body)
        return body.error().message.isEmpty()
            ? std::optional(QStringLiteral("a body refused without a sentence"))
            : std::nullopt;
    const Result<GeminiClient::Analyzed> analyzed = GeminiClient::parseAnalysis(*body);
    if (!analyzed && analyzed.error().message.isEmpty())
        return QStringLiteral("a reply refused without a sentence");
    return std::nullopt;
}
