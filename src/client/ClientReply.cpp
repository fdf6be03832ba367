#include "ClientReply.h"

#include <cstring>
#include <optional>

namespace {

// A string token of the line: the bytes between its quotes, which are its value when it holds no
// escape.
struct StringToken
{
    qsizetype begin = 0;
    qsizetype end = 0;
    bool escaped = false;
};

// The string whose opening quote is at `open`; none when it does not end.
std::optional<StringToken> stringAt(const QByteArray &line, qsizetype open)
{
    const char *data = line.constData();
    StringToken token {open + 1, open + 1, false};
    for (qsizetype at = open + 1; at < line.size();) {
        const auto *quote
            = static_cast<const char *>(std::memchr(data + at, '"', static_cast<size_t>(line.size() - at)));
        if (!quote)
            return std::nullopt;
        const auto *escape
            = static_cast<const char *>(std::memchr(data + at, '\\', static_cast<size_t>(quote - data - at)));
        if (!escape) {
            token.end = quote - data;
            return token;
        }
        token.escaped = true;
        at = escape - data + 2;
    }
    return std::nullopt;
}

// The string elements of the top-level object's "images" array, in order, found by following
// only nesting and strings. Nothing for a line that is no such object; the reader judges it.
QList<StringToken> imageStrings(const QByteArray &line)
{
    QList<StringToken> found;
    int depth = 0;
    bool inObject = false;
    bool keyNext = false;
    bool inImages = false;
    QByteArrayView key;
    for (qsizetype at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            const std::optional<StringToken> token = stringAt(line, at);
            if (!token)
                return {};
            if (depth == 1 && inObject && keyNext)
                key = QByteArrayView(line.constData() + token->begin, token->end - token->begin);
            else if (depth == 2 && inImages)
                found.append(*token);
            keyNext = false;
            at = token->end;
        } else if (c == '{' || c == '[') {
            ++depth;
            if (depth == 1)
                inObject = keyNext = c == '{';
            inImages = inImages || (depth == 2 && c == '[' && inObject && key == "images");
        } else if (c == '}' || c == ']') {
            inImages = inImages && depth != 2;
            --depth;
        } else if (c == ',' && depth == 1) {
            keyNext = inObject;
            key = {};
        }
    }
    return found;
}

// The line without the bytes of the tokens that hold no escape.
QByteArray withoutLifted(const QByteArray &line, const QList<StringToken> &tokens)
{
    QByteArray reduced;
    reduced.reserve(256);
    qsizetype from = 0;
    for (const StringToken &token : tokens) {
        if (token.escaped)
            continue;
        reduced.append(line.constData() + from, token.begin - from);
        from = token.end;
    }
    reduced.append(line.constData() + from, line.size() - from);
    return reduced;
}

void appendDecoded(QList<QByteArray> &images, const QByteArray &base64)
{
    QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (decoded)
        images.append(std::move(decoded.decoded));
}

} // namespace

namespace CLIClient {

Result<ClientReply> readReply(const QByteArray &line)
{
    const QList<StringToken> tokens = imageStrings(line);
    const QByteArray reduced = tokens.isEmpty() ? line : withoutLifted(line, tokens);
    Result<JSONValue> parsed = JSONValue::parse(std::string_view(reduced.constData(), reduced.size()));
    if (!parsed)
        return parsed.error();

    ClientReply reply {std::move(parsed).value(), {}};
    const JSONValue::Array *elements = reply.value[QStringLiteral("images")].elements();
    if (!elements)
        return reply;
    qsizetype next = 0;
    for (const JSONValue &element : *elements) {
        const QString *text = element.string();
        if (!text)
            continue;
        const StringToken token = tokens.value(next++, StringToken {0, 0, true});
        if (token.escaped)
            appendDecoded(reply.images, text->toLatin1());
        else
            appendDecoded(reply.images,
                          QByteArray::fromRawData(line.constData() + token.begin, token.end - token.begin));
    }
    return reply;
}

} // namespace CLIClient
