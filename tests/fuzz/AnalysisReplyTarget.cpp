// The analysis gateway's reply body, read as a reel analysis reads it: any JSON value at the top,
// then the analysis in the first candidate's text parts. The reply is a value or a sentence.
#include "FuzzTarget.h"
#include "templates/GeminiClient.h"

std::optional<QString> fuzz::analysisReply(const QByteArray &input)
{
    const Result<JSONValue> body = JSONValue::parse(std::string_view(input.constData(), input.size()));
    if (!body)
        return body.error().message.isEmpty()
            ? std::optional(QStringLiteral("a body refused without a sentence"))
            : std::nullopt;
    const Result<GeminiClient::Analyzed> analyzed = GeminiClient::parseAnalysis(*body);
    if (!analyzed && analyzed.error().message.isEmpty())
        return QStringLiteral("a reply refused without a sentence");
    return std::nullopt;
}
