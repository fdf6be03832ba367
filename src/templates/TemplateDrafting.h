#pragma once

// Drafting a template with a language model: the reel's analysis goes to the maker's AI gateway,
// which relays a messages interface with tool use; the model is forced to answer through the one
// tool `create_template`, whose input schema is Template::schema(), and that input is read by the
// ordinary template reader. The caller keeps only the grounded texts and validates the result.
//
// Invariants: one request, no retry, nothing stored. The body is compact JSON with sorted keys, so
// the same draft sends the same bytes; an empty token fails before anything is sent.
//
// Threads: `draft` is a coroutine that resumes on the thread that awaits it, which must run an
// event loop; the rest are pure. Cancellation: a stop request aborts the request in flight, which
// then fails as a transport failure. Failure: a QuenloError from the service client, or an Error
// with the sentence the user reads.

#include "Template.h"
#include "account/QuenloResult.h"
#include "account/TemplateClient.h"

#include <QCoroTask>

#include <QStringList>

#include <optional>
#include <stop_token>

namespace TemplateDrafting {

// What a template is and how to draft one, with the favourites' names where the texts' looks are
// chosen.
QString systemPrompt(const QStringList &favorites);

// The gateway's messages request: the model, the prompt, the forced tool call and the user message
// carrying the analysis (and the source, when given) as pretty JSON.
JSONValue requestBody(const QString &model, const JSONValue &analysis,
                      const std::optional<Template::Source> &source, const QStringList &favorites);

// The template in the reply's first tool call, or what the model said instead.
Result<Template> parseTemplate(const JSONValue &reply);

// Asks `client`'s model for the template of `analysis`; `timeout` is the idle time in seconds.
QCoro::Task<QuenloResult<Template>> draft(TemplateClient client, JSONValue analysis,
                                          std::optional<Template::Source> source, QStringList favorites,
                                          std::stop_token stop = {}, double timeout = 300);

} // namespace TemplateDrafting
