/*
 * Turns a local video into a parsed analysis with one generate request. analyze() chooses how the
 * video travels, wraps it with requestBody(), posts it through send() and hands the reply to
 * parseAnalysis(). The reply holds JSON twice over: interpret() parses the HTTP body, and
 * parseAnalysis() then parses the text found inside that body. The first failing step ends the run
 * with its error, so later steps can count on the earlier results.
 */
#include "GeminiClient.h"

#include "Template.h"
#include "account/QuenloAPI.h"
#include "model/Try.h"
#include "model/text/Characters.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Goes out with the schema from GeminiSchema.cpp in the same request. What it asks for (shots,
// texts, captions, transcript, hook, pacing) has matching properties there, so change the two
// together.
const QString kPrompt
    = u"You are a video editor's assistant. Watch this short-form vertical video (a reel) and "
      "decompose it so an editor can recreate its structure with their own footage. Report "
      "every shot with precise start and end times in seconds to a tenth of a second (a shot "
      "changes at every cut; also split a long shot where the beat changes), what the shot "
      "shows and how it is framed, and any text that appears on screen during it. List every "
      "piece of on-screen text separately with its own timing, where it sits (top, middle, "
      "bottom) and how it looks; do not list burnt-in captions of the speech as texts, just "
      "note them under captions. Describe the sound: music (mood, tempo, where it changes), "
      "voiceover, dialogue, sound effects, each with timing. Transcribe the speech (spoken "
      "words only, never song lyrics; leave the transcript empty when nobody speaks). "
      "Describe the hook (the first two seconds), the pacing and the editing tricks used. "
      "Times must be within the video's length; the shots should cover the whole video "
      "without gaps."_s;

// `form` is the key the data sits under, "file_data" or "inline_data". The sampling rate stands
// beside it, so both forms are watched at five frames a second: a shot of 0.4 seconds still spans
// about two frames.
JSONValue videoPart(const char *form, JSONValue::Object data)
{
    return JSONValue::object({{QString::fromLatin1(form), std::move(data)},
                              {u"video_metadata"_s, JSONValue::object({{u"fps"_s, 5}})}});
}

Result<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error {u"The video could not be read: %1"_s.arg(file.errorString())};
    QByteArray bytes = file.readAll();
    // readAll() has no failure result of its own and returns whatever it got, so without this
    // check a read that broke off midway would be sent as a shortened video.
    if (file.error() != QFileDevice::NoError)
        return Error {u"The video could not be read: %1"_s.arg(file.errorString())};
    return bytes;
}

// The text of every part of the first candidate that has text, joined with nothing between.
QString answerText(const JSONValue &reply)
{
    const JSONValue::Array *candidates = reply[u"candidates"_s].elements();
    if (!candidates || candidates->isEmpty())
        return {};
    const JSONValue::Array *parts = candidates->first()[u"content"_s][u"parts"_s].elements();
    QString text;
    // A candidate without a parts list is looped over as an empty one. The text then stays empty,
    // which parseAnalysis() turns into an error with a reason.
    for (const JSONValue &part : parts ? *parts : JSONValue::Array {}) {
        if (const QString *piece = part[u"text"_s].string())
            text += *piece;
    }
    return text;
}

// Looks for the most specific reason first: the finish reason of the first candidate, then the
// block reason of the prompt, which is reached when there is no candidate or it gives no finish
// reason, then a fixed phrase.
QString emptyAnswerReason(const JSONValue &reply)
{
    const JSONValue::Array *candidates = reply[u"candidates"_s].elements();
    if (candidates && !candidates->isEmpty()) {
        if (const QString *finish = candidates->first()[u"finishReason"_s].string())
            return *finish;
    }
    if (const QString *blocked = reply[u"promptFeedback"_s][u"blockReason"_s].string())
        return *blocked;
    return u"no text in the answer"_s;
}

} // namespace

QCoro::Task<QuenloResult<GeminiClient::Analyzed>> GeminiClient::analyze(QString video, double durationSeconds,
                                                                        Log log, std::stop_token stop) const
{
    if (token.isEmpty())
        co_return QuenloError::notConnected();
    const QFileInfo info(video);
    const QString mime = mimeType(video);
    JSONValue part;
    // A file of exactly 2,097,152 bytes still goes inline, where base64 makes it 2,796,204
    // characters; one byte more and it is uploaded. A path that is no file also takes the inline
    // branch, where readWhole() produces the error.
    if (info.isFile() && info.size() > inlineLimit) {
        // Integer division rounds down, so 3,500,000 bytes are logged as 3 MB.
        log(u"Uploading %1 MB to Gemini"_s.arg(info.size() / (1024 * 1024)));
        QuenloResult<QString> uri = co_await upload(video, info.size(), mime, stop);
        if (!uri)
            co_return uri.failure<Analyzed>();
        part = videoPart("file_data", {{u"mime_type"_s, mime}, {u"file_uri"_s, *uri}});
    } else {
        CO_TRY_LET(const QByteArray bytes, readWhole(video));
        part = videoPart("inline_data",
                         {{u"mime_type"_s, mime}, {u"data"_s, QString::fromLatin1(bytes.toBase64())}});
    }
    log(u"Asking %1 to decompose the reel"_s.arg(model));
    // `request` holds what is meant for the model; the model's name and the video's length travel
    // beside it as separate members of the body.
    const JSONValue body = JSONValue::object(
        {{u"model"_s, model}, {u"request"_s, requestBody(part)}, {u"durationSeconds"_s, durationSeconds}});
    QuenloRequest request {
        QuenloClient {token}.request(QuenloAPI::endpoint(u"ai/gemini/generate"_s), generateTimeout), "POST",
        body.text().toUtf8()};
    request.request.setRawHeader("Content-Type", "application/json");
    request.request.setRawHeader("X-Quenlo-Feature", "clone");
    QuenloResult<JSONValue> reply = co_await send(std::move(request), u"Gemini"_s, stop);
    if (!reply)
        co_return reply.failure<Analyzed>();
    CO_TRY_LET(Analyzed analyzed, parseAnalysis(*reply));
    co_return std::move(analyzed);
}

// Takes its arguments by value because a coroutine keeps its own copies across a suspension, while
// references could outlive the caller's temporaries. Only a request that got no answer becomes a
// network error here; an answer with any status goes on to interpret().
QCoro::Task<QuenloResult<JSONValue>> GeminiClient::send(QuenloRequest request, QString service,
                                                        std::stop_token stop)
{
    const Result<WebAnswer> answer = co_await QuenloClient::perform(std::move(request), std::move(stop));
    if (!answer)
        co_return QuenloError::network(answer.error().message);
    co_return interpret(*answer, service);
}

QuenloResult<JSONValue> GeminiClient::interpret(const WebAnswer &answer, const QString &service)
{
    // The parse result is kept but not judged yet. The status is checked first, so an error page
    // in HTML is reported by its status and not as broken JSON.
    const Result<JSONValue> parsed = readBody(answer.body);
    const JSONValue::Object *members = parsed ? parsed->members() : nullptr;
    // check() takes an object, so a body that is an array, a plain value or not JSON is passed as
    // an empty one, with the raw bytes beside it.
    if (std::optional<QuenloError> error
        = QuenloClient::check(answer.status, members ? *members : JSONValue::Object {}, answer.body))
        return *error;
    // A bare null parses correctly but carries nothing to read, so it gets the same sentence as a
    // body that does not parse.
    if (!parsed || parsed->isNull())
        return Error {service + u" sent something that is not JSON."_s};
    return *parsed;
}

Result<JSONValue> GeminiClient::readBody(const QByteArray &body)
{
    // The trip through QString is what does the replacing: fromUtf8() turns malformed bytes into
    // U+FFFD, so the parser receives well-formed UTF-8 and one bad byte does not fail the whole
    // reply.
    return JSONValue::parse(QString::fromUtf8(body).toUtf8().toStdString());
}

JSONValue GeminiClient::requestBody(const JSONValue &part)
{
    // The video comes before the prompt in a single content entry. The JSON response type and the
    // schema below are what let parseAnalysis() treat the answer's text as JSON, and the low
    // temperature keeps answers to the same reel closer together.
    const JSONValue parts = JSONValue::array({part, JSONValue::object({{u"text"_s, kPrompt}})});
    return JSONValue::object({{u"contents"_s, JSONValue::array({JSONValue::object({{u"parts"_s, parts}})})},
                              {u"generationConfig"_s,
                               JSONValue::object({{u"responseMimeType"_s, "application/json"},
                                                  {u"responseSchema"_s, schema()},
                                                  {u"temperature"_s, 0.2}})}});
}

QString GeminiClient::mimeType(const QString &file)
{
    // suffix() takes what follows the last dot, so "clip.final.MOV" gives "mov". A name without an
    // extension gives an empty string and ends at the MP4 default.
    const QString extension = QFileInfo(file).suffix().toLower();
    if (extension == u"mov"_s)
        return u"video/quicktime"_s;
    if (extension == u"webm"_s)
        return u"video/webm"_s;
    if (extension == u"mkv"_s)
        return u"video/x-matroska"_s;
    if (extension == u"m4v"_s)
        return u"video/x-m4v"_s;
    return u"video/mp4"_s;
}

Result<GeminiClient::Analyzed> GeminiClient::parseAnalysis(const JSONValue &reply)
{
    const QString text = answerText(reply);
    if (text.isEmpty())
        return Error {u"Gemini returned nothing usable (%1)."_s.arg(emptyAnswerReason(reply))};
    const Result<JSONValue> parsed = JSONValue::parse(text.toUtf8().toStdString());
    // The message quotes at most 200 characters of the answer, enough to recognise it without
    // showing the user all of it.
    if (!parsed)
        return Error {u"Gemini's answer was not JSON: "_s + Characters::first(text, 200)};
    Result<ReelAnalysis, TemplateReadError> analysis = ReelAnalysis::fromJson(*parsed);
    if (!analysis)
        return Error {u"Gemini's answer did not fit the analysis: "_s + Template::describe(analysis.error())};
    // The parsed JSON is returned next to the record made from it, so both describe the same
    // answer.
    return Analyzed {std::move(analysis).value(), *parsed};
}
