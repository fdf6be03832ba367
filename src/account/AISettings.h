#pragma once

// The user's choices for the AI features: the model that analyses a reel's video, the gateway model
// that drafts templates, and the browser whose cookies the reel downloader may use. They live in
// the store given at creation (the standard store, also with a profile), which is tidied then: the
// keys of the old API-key settings are removed.
//
// Threads: main thread only. Every assignment to a field is written to the store at once, also an
// equal one; observers hear changed() only when the value differs. Stored texts are kept exactly,
// spaces included; only template() trims the model it hands out.

#include "TemplateClient.h"
#include "platform/Observed.h"

#include <QList>
#include <QSettings>
#include <QString>

#include <utility>

class AISettings
{
public:
    static constexpr auto defaultGeminiModel = "gemini-3.6-flash";
    static constexpr auto defaultTemplateModel = "alibaba/qwen3.8-max";

    explicit AISettings(QSettings &defaults);
    AISettings(const AISettings &) = delete;
    AISettings &operator=(const AISettings &) = delete;

    QSettings &defaults() const { return m_defaults; }

    Observed<QString> geminiModel; // "gemini.model"
    Observed<QString> templateModel; // "gateway.model"
    Observed<QString> cookiesBrowser; // "reel.cookiesBrowser"; empty means none

    // The browsers offered for cookiesBrowser as (key, label), "None" first with the empty key.
    static const QList<std::pair<QString, QString>> &browsers();

    // A new client of the stored token (read now; empty when signed out) and the trimmed
    // template model, or its default when nothing is left of it.
    TemplateClient template_() const;

private:
    void storeOnAssignment(Observed<QString> &field, const QString &key);

    QSettings &m_defaults;
};
