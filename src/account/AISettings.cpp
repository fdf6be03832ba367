/*
 * Loads three text settings from the given store into observed fields, then ties each field back
 * to its key. Loading comes before connecting, so a default that fills in for a missing value is
 * not itself written to the store. The template client is built on request from the field's
 * current value.
 */
#include "AISettings.h"

#include "AccountTokenStore.h"

namespace {

// A missing key and a stored empty text both give the fallback, but a text of spaces counts as set
// and is returned.
QString textOr(const QSettings &defaults, const QString &key, const QString &fallback)
{
    const QString stored = defaults.value(key).toString();
    return stored.isEmpty() ? fallback : stored;
}

} // namespace

// The initializers read the parameter because m_defaults is declared last and is not yet bound.
// The browser takes no fallback, since empty is a valid choice there.
AISettings::AISettings(QSettings &defaults)
    : geminiModel(textOr(defaults, QStringLiteral("gemini.model"), QString::fromLatin1(defaultGeminiModel)))
    , templateModel(
          textOr(defaults, QStringLiteral("gateway.model"), QString::fromLatin1(defaultTemplateModel)))
    , cookiesBrowser(defaults.value(QStringLiteral("reel.cookiesBrowser")).toString())
    , m_defaults(defaults)
{
    m_defaults.remove(QStringLiteral("gemini.apiKey"));
    m_defaults.remove(QStringLiteral("gateway.apiKey"));
    storeOnAssignment(geminiModel, QStringLiteral("gemini.model"));
    storeOnAssignment(templateModel, QStringLiteral("gateway.model"));
    storeOnAssignment(cookiesBrowser, QStringLiteral("reel.cookiesBrowser"));
}

void AISettings::storeOnAssignment(Observed<QString> &field, const QString &key)
{
    // The field is also the context object, so the connection ends with it.
    QObject::connect(&field, &ObservedSignals::assigned, &field,
                     [this, &field, key] { m_defaults.setValue(key, field()); });
}

const QList<std::pair<QString, QString>> &AISettings::browsers()
{
    static const QList<std::pair<QString, QString>> list {
        {QString(), QStringLiteral("None")},
        {QStringLiteral("chrome"), QStringLiteral("Chrome")},
        {QStringLiteral("firefox"), QStringLiteral("Firefox")},
        {QStringLiteral("brave"), QStringLiteral("Brave")},
        {QStringLiteral("edge"), QStringLiteral("Edge")},
        {QStringLiteral("safari"), QStringLiteral("Safari")},
    };
    return list;
}

TemplateClient AISettings::template_() const
{
    QString model = templateModel().trimmed();
    if (model.isEmpty())
        model = QString::fromLatin1(defaultTemplateModel);
    return {AccountTokenStore::load().value_or(QString()), model};
}
