/*
 * Builds one forced tool call from a reel's analysis and turns the reply into a template. `draft`
 * checks the token, sends what `requestBody` assembles and passes the answer to `parseTemplate`;
 * nothing is shared between calls but the constant prompt pieces. The request carries the template
 * schema as the tool's input schema, and the input that comes back goes through `Template::read`,
 * so a reply that ignores the schema ends as an error sentence and not as a half-filled template.
 */
#include "TemplateDrafting.h"

#include "GeminiClient.h"
#include "account/QuenloAPI.h"
#include "model/Try.h"
#include "model/text/Characters.h"

using namespace Qt::StringLiterals;

namespace {

// The prompt's fixed pieces: the favourites' names go between them, finishing the sentence.
const QString kOpening = QString::fromUtf8(
    "You draft video templates for Vistrel, a 9:16 reel editor. A template is the structure "
    "of a video without its footage: video segments (named placeholders the editor fills with"
    " their own shots, in order, covering the whole piece with no gaps and no overlaps), "
    "audio segments (music and voiceover beds) and every on-screen text with its timing and "
    "look. Given the analysis of an existing reel, produce the template that lets an editor "
    "make their own version with the same structure and rhythm.\n"
    "\n"
    "Rules:\n"
    "- Video segments follow the analysis's shots: same starts and lengths (rounded to 0.1 "
    "s), one segment per shot; merge shots shorter than 0.3 s into a neighbour. Name every "
    "segment as an instruction for what to film, short and concrete, as in \"Talking head: "
    "hook line\", \"B-roll: pouring coffee\" or \"Close-up: the label\". Framing, movement and "
    "what is said over it go into the segment's notes.\n"
    "- Audio segments: one per music bed or voiceover stretch, named \"Music: <mood>\" or "
    "\"Voiceover: <what it says>\", each with its own full start and duration even when they "
    "overlap. Music and voiceover usually run together; the voiceover is laid on its own "
    "track above the music. Whenever the analysis lists speech, narration or a voiceover "
    "there must be a voiceover segment covering it. Dialogue recorded on camera is not a "
    "voiceover: note it in the video segment instead.\n"
    "- Texts: only the on-screen texts the analysis lists (its texts, or a shot's on-screen "
    "text), with their exact words (newlines between lines), start and duration, a y of 0.2 "
    "for top, 0.5 for middle, 0.78 for bottom, and a favorite from this list that matches the"
    " look: ");

// Starts with the full stop that ends the sentence `kOpening` leaves open after "look: ", so
// neither piece can be edited at that seam without the other.
const QString kClosing = QString::fromUtf8(
    ". Titles are 60-120 points, small labels 40-56. Never invent text: no titles made from "
    "the transcript, no labels for sections, no calls to action the reel did not show. When "
    "the analysis lists no text, the texts list is empty. Burnt-in captions of the speech are"
    " not texts either: note that the reel had captions and how they looked, so the editor "
    "can generate their own.\n"
    "- notes: the hook, the pacing, the editing tricks, what the audio does, whether captions"
    " were burnt in and how they looked, then the transcript. Write for an editor, tersely.\n"
    "- name: 2-5 words that say what the reel is.");

// An absent text becomes JSON null, which keeps its key in the object.
JSONValue orNull(const std::optional<QString> &text)
{
    return text ? JSONValue(*text) : JSONValue();
}

JSONValue sourceJson(const Template::Source &source)
{
    return JSONValue::object({{u"url"_s, orNull(source.url)},
                              {u"title"_s, orNull(source.title)},
                              {u"duration"_s, source.duration ? JSONValue(*source.duration) : JSONValue()}});
}

// With no source the "source" key is left out altogether, while a source with gaps keeps its three
// keys and shows the gaps as null.
QString userMessage(const JSONValue &analysis, const std::optional<Template::Source> &source)
{
    JSONValue::Object payload {{u"analysis"_s, analysis}};
    if (source)
        payload.insert(u"source"_s, sourceJson(*source));
    return u"Here is the analysis of the reel, as JSON:\n\n"_s + JSONValue(payload).pretty();
}

// The model's own words, joined, at most 200 characters.
QString modelText(const JSONValue::Array &content)
{
    QString text;
    // Elements whose "text" is not a string, such as a tool call, add nothing. The pieces are
    // joined with no separator between them.
    for (const JSONValue &element : content) {
        if (const QString *piece = element[u"text"_s].string())
            text += *piece;
    }
    return Characters::first(text, 200);
}

} // namespace

namespace TemplateDrafting {

QString systemPrompt(const QStringList &favorites)
{
    return kOpening + favorites.join(u", "_s) + kClosing;
}

JSONValue requestBody(const QString &model, const JSONValue &analysis,
                      const std::optional<Template::Source> &source, const QStringList &favorites)
{
    // The tool's name must stay the same as the one in `tool_choice` below, or the request would
    // force a tool it does not offer.
    const JSONValue tool = JSONValue::object({{u"name"_s, "create_template"},
                                              {u"description"_s, "Hand back the finished template."},
                                              {u"input_schema"_s, Template::schema()}});
    const JSONValue message
        = JSONValue::object({{u"role"_s, "user"}, {u"content"_s, userMessage(analysis, source)}});
    return JSONValue::object(
        {{u"model"_s, model},
         {u"max_tokens"_s, 8000},
         {u"system"_s, systemPrompt(favorites)},
         {u"tools"_s, JSONValue::array({tool})},
         {u"tool_choice"_s, JSONValue::object({{u"type"_s, "tool"}, {u"name"_s, "create_template"}})},
         {u"messages"_s, JSONValue::array({message})}});
}

// The first tool call decides alone: its input is read or refused, and later ones are not looked
// at. The tool's name is not compared, as the request offers just one.
Result<Template> parseTemplate(const JSONValue &reply)
{
    // A reply with no "content" array counts as an empty one, so it ends in the plain "did not
    // hand back" sentence.
    const JSONValue::Array *found = reply[u"content"_s].elements();
    const JSONValue::Array content = found ? *found : JSONValue::Array {};
    for (const JSONValue &element : content) {
        if (element[u"type"_s] != JSONValue(u"tool_use"_s))
            continue;
        // Only an object can have answered "tool_use" for its type, so there are members to point
        // to here.
        const JSONValue::Object &members = *element.members();
        // A call without input counts as no template: the loop ends and the model's words are
        // reported instead.
        if (!members.contains(u"input"_s))
            break;
        // The input is written back to JSON text because the reader takes text; a drafted template
        // thus meets the same checks as one from a file.
        Result<Template, TemplateReadError> drafted
            = Template::read(members[u"input"_s].text().toUtf8().toStdString());
        if (!drafted)
            return Error {u"The model's template did not fit: "_s + Template::describe(drafted.error())};
        return std::move(drafted).value();
    }
    const QString said = modelText(content);
    // Gives "The model did not hand back a template." when there were no words, or the same
    // sentence with a colon and the words, as in "a template: The analysis is empty".
    return Error {u"The model did not hand back a template"_s + (said.isEmpty() ? u"."_s : u": "_s + said)};
}

// The arguments are taken by value so that they live in the coroutine's frame; references could
// outlive the caller's objects while the request is awaited.
QCoro::Task<QuenloResult<Template>> draft(TemplateClient client, JSONValue analysis,
                                          std::optional<Template::Source> source, QStringList favorites,
                                          std::stop_token stop, double timeout)
{
    if (client.token.isEmpty())
        co_return QuenloError::notConnected();
    const QByteArray body = requestBody(client.model, analysis, source, favorites).text().toUtf8();
    QuenloRequest request {
        QuenloClient {client.token}.request(QuenloAPI::endpoint(u"ai/gateway/messages"_s), timeout), "POST",
        body};
    request.request.setRawHeader("Content-Type", "application/json");
    request.request.setRawHeader("X-Quenlo-Feature", "template");
    const QuenloResult<JSONValue> reply
        = co_await GeminiClient::send(std::move(request), u"AI Gateway"_s, stop);
    // A failed request keeps its own error, carried over to the template's result type, and the
    // reply is never parsed.
    if (!reply)
        co_return reply.failure<Template>();
    CO_TRY_LET(Template drafted, parseTemplate(*reply));
    co_return std::move(drafted);
}

} // namespace TemplateDrafting
