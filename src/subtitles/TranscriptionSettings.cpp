/*
 * Holds one set of values in memory and mirrors it to the attached file or the preferences. A
 * setter copies the current values, changes one field and hands the copy to assign(), which
 * signals a difference and calls persist(); that writes at once or starts a single-shot timer, and
 * both ways end in write(). Reading goes through readFile(), which uses assign() too, but with
 * m_loading set so that nothing read is written back. Since write() picks its target from
 * m_fileURL when it runs, attach() and detach() flush before they change it.
 */
#include "TranscriptionSettings.h"

#include "account/AccountTokenStore.h"
#include "model/json/JsonCodec.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "platform/files/AtomicFile.h"
#include "platform/preferences/AppDefaults.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcTranscriptionSettings, "vistrel.transcription")

const QString kModelKey = QStringLiteral("deepgram.model");
const QString kLanguageKey = QStringLiteral("deepgram.language");
const QString kKeywordsKey = QStringLiteral("deepgram.keywords");
const QString kMaxWordsKey = QStringLiteral("bars.maxWords");
const QString kMaxDurationKey = QStringLiteral("bars.maxDuration");
const QString kPauseKey = QStringLiteral("bars.pauseThreshold");

// A missing key fails the conversion and so gives nothing, which leaves the default standing in
// storedValues(). Text such as "nan" or "inf" does convert to a double, hence the test for a
// finite value.
std::optional<double> storedNumber(const QSettings &defaults, const QString &key)
{
    bool ok = false;
    const double value = defaults.value(key).toDouble(&ok);
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<int> storedWholeNumber(const QSettings &defaults, const QString &key)
{
    bool ok = false;
    const int value = defaults.value(key).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

TranscriptionSettings::Values storedValues(const QSettings &defaults)
{
    TranscriptionSettings::Values values;
    // An absent key would read as an empty string and wipe out the default, so the two texts are
    // taken only when stored. A stored empty language is thus kept apart from one never set.
    if (defaults.contains(kModelKey))
        values.model = defaults.value(kModelKey).toString();
    if (defaults.contains(kLanguageKey))
        values.language = defaults.value(kLanguageKey).toString();
    values.keywords = defaults.value(kKeywordsKey).toStringList();
    values.maxWordsPerBar = storedWholeNumber(defaults, kMaxWordsKey).value_or(values.maxWordsPerBar);
    values.maxBarDuration = storedNumber(defaults, kMaxDurationKey).value_or(values.maxBarDuration);
    values.pauseThreshold = storedNumber(defaults, kPauseKey).value_or(values.pauseThreshold);
    return values;
}

// The values a file brings in, within the limits the bar splitting needs.
TranscriptionSettings::Values limited(TranscriptionSettings::Values values)
{
    // Examples: 0 words become 1, a longest bar of 0.2 s becomes 0.5 s and a pause of -1 becomes
    // 0.
    values.maxWordsPerBar = std::max(values.maxWordsPerBar, 1);
    if (values.maxBarDuration <= 0.5)
        values.maxBarDuration = 0.5;
    if (values.pauseThreshold < 0)
        values.pauseThreshold = 0;
    return values;
}

} // namespace

std::optional<QByteArray> TranscriptionSettings::Values::encoded() const
{
    const JSONValue object = JSONValue::object({
        {"model", toJson(model)},
        {"language", toJson(language)},
        {"keywords", toJson(QList<QString>(keywords))},
        {"maxWordsPerBar", toJson(maxWordsPerBar)},
        {"maxBarDuration", toJson(maxBarDuration)},
        {"pauseThreshold", toJson(pauseThreshold)},
    });
    const std::optional<std::string> text = writeJson(object, {.pretty = true, .escapeSlashes = true});
    return text ? std::optional<QByteArray>(QByteArray::fromStdString(*text)) : std::nullopt;
}

std::optional<TranscriptionSettings::Values> TranscriptionSettings::Values::decoded(const QByteArray &bytes)
{
    Result<JSONValue> tree
        = parseJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!tree)
        return std::nullopt;
    try {
        const JsonObjectReader o(*tree);
        // The braces fill Values by position, so this order must follow the declaration of its
        // fields. Exchanging the last two would still compile and swap the bar length with the
        // pause.
        return Values {o.required<QString>("model"),           o.required<QString>("language"),
                       o.required<QList<QString>>("keywords"), o.required<int>("maxWordsPerBar"),
                       o.required<double>("maxBarDuration"),   o.required<double>("pauseThreshold")};
    } catch (const JsonDecodeError &error) {
        qCWarning(lcTranscriptionSettings, "Transcription settings not read: %s",
                  qPrintable(error.message()));
        return std::nullopt;
    }
}

TranscriptionSettings::TranscriptionSettings(QObject *parent)
    : QObject(parent)
    , m_defaults(AppDefaults::store())
{
    m_defaults.remove(QStringLiteral("deepgram.apiKey"));
    // Set directly instead of through assign(), so starting up neither signals a change nor writes
    // the values back.
    m_values = storedValues(m_defaults);
    m_pendingWrite.setSingleShot(true);
    connect(&m_pendingWrite, &QTimer::timeout, this, &TranscriptionSettings::write);
    // A change made just before the end would otherwise die with its timer.
    if (const QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &TranscriptionSettings::flush);
}

TranscriptionSettings::~TranscriptionSettings()
{
    flush();
}

// The new values are in place before changed() goes out, so listeners read them through the
// getters. Persisting an equal value as well means that setting it again retries a write that
// failed.
void TranscriptionSettings::assign(Values values)
{
    const bool differs = !(values == m_values);
    m_values = std::move(values);
    if (differs)
        emit changed();
    persist();
}

void TranscriptionSettings::setModel(const QString &model)
{
    Values next = m_values;
    next.model = model;
    assign(next);
}

void TranscriptionSettings::setLanguage(const QString &language)
{
    Values next = m_values;
    next.language = language;
    assign(next);
}

void TranscriptionSettings::setKeywords(const QStringList &keywords)
{
    Values next = m_values;
    next.keywords = keywords;
    assign(next);
    // assign() may only have started the timer. If it has already written, no timer is running and
    // this does nothing, so the keywords are not written twice.
    flush();
}

void TranscriptionSettings::setMaxWordsPerBar(int words)
{
    Values next = m_values;
    next.maxWordsPerBar = words;
    assign(next);
}

void TranscriptionSettings::setMaxBarDuration(double seconds)
{
    Values next = m_values;
    next.maxBarDuration = seconds;
    assign(next);
}

void TranscriptionSettings::setPauseThreshold(double seconds)
{
    Values next = m_values;
    next.pauseThreshold = seconds;
    assign(next);
}

DeepgramClient TranscriptionSettings::client() const
{
    DeepgramClient client;
    // Loaded on each call and not kept here, so a client made after signing in or out gets the
    // token stored at that moment.
    client.token = AccountTokenStore::load().value_or(QString());
    client.model = m_values.model;
    client.language = m_values.language;
    client.keywords = m_values.keywords;
    return client;
}

// Example: after a write at 0 ms, a change at 100 ms starts the timer with 150 ms; a change at 200
// ms finds it running and adds nothing; at 250 ms one write stores the values of the later change,
// because write() reads m_values only then.
void TranscriptionSettings::persist()
{
    if (m_loading)
        return;
    const auto now = m_clock();
    // With no earlier write to this place the interval counts as already over, so the first change
    // is written at once.
    const std::chrono::steady_clock::duration sinceWrite
        = m_lastWrite ? now - *m_lastWrite : std::chrono::steady_clock::duration(writeInterval);
    if (sinceWrite >= writeInterval) {
        // The timer can be overdue but not yet delivered when the loop is busy; left running, it
        // would write a second time.
        m_pendingWrite.stop();
        write();
    } else if (!m_pendingWrite.isActive()) {
        // Rounds up, as the timer counts whole milliseconds: 149.3 ms left becomes 150, where
        // rounding down would ask for less than the interval.
        m_pendingWrite.start(std::chrono::ceil<std::chrono::milliseconds>(writeInterval - sinceWrite));
    }
}

void TranscriptionSettings::flush()
{
    // A running timer is the only sign of a waiting change, so a write that failed is not tried
    // again here.
    if (!m_pendingWrite.isActive())
        return;
    m_pendingWrite.stop();
    write();
}

void TranscriptionSettings::write()
{
    // Noted before the outcome is known, so a failing write also counts for the interval and a
    // slider drag does not retry it at every step.
    m_lastWrite = m_clock();
    if (m_fileURL)
        writeFile();
    else
        writePreferences();
}

void TranscriptionSettings::writeFile()
{
    const std::optional<QByteArray> bytes = m_values.encoded();
    if (!bytes)
        return;
    if (Result<void> written = AtomicFile::write(*m_fileURL, *bytes); !written) {
        qCWarning(lcTranscriptionSettings, "Transcription settings not written to %s: %s",
                  qPrintable(*m_fileURL), qPrintable(written.error().message));
        return;
    }
    // Remembered only after success, because readFile() passes these bytes on to recognise the
    // settings' own write.
    m_lastWritten = *bytes;
}

void TranscriptionSettings::writePreferences()
{
    m_defaults.setValue(kModelKey, m_values.model);
    m_defaults.setValue(kLanguageKey, m_values.language);
    m_defaults.setValue(kKeywordsKey, m_values.keywords);
    m_defaults.setValue(kMaxWordsKey, m_values.maxWordsPerBar);
    m_defaults.setValue(kMaxDurationKey, m_values.maxBarDuration);
    m_defaults.setValue(kPauseKey, m_values.pauseThreshold);
}

bool TranscriptionSettings::reloadFromDisk()
{
    // A waiting change must reach the file first; otherwise the older values read from it would
    // replace the change.
    flush();
    return readFile() == FileState::changed;
}

void TranscriptionSettings::attach(const QString &path)
{
    // Must come before the new path is set, or a change meant for the former place would be
    // written to the new file.
    flush();
    m_fileURL = path;
    // The interval belongs to one place; without this, a recent write to the former one would
    // delay the first write here.
    m_lastWrite.reset();
    const FileState state = readFile();
    if (state == FileState::malformed)
        qCWarning(lcTranscriptionSettings, "Transcription settings %s left as they are", qPrintable(path));
    else if (state != FileState::changed)
        write();
}

void TranscriptionSettings::detach()
{
    // Done while the path is still set, so a waiting change goes to the file. The preferences get
    // the values only with the next persist().
    flush();
    m_fileURL.reset();
    m_lastWrite.reset();
}

TranscriptionSettings::FileState TranscriptionSettings::readFile()
{
    if (!m_fileURL)
        return FileState::missing;
    const SettingsFileBytes file = readSettingsFile(*m_fileURL, m_lastWritten);
    if (!file.bytes)
        return file.state;
    const QByteArray &bytes = *file.bytes;
    const std::optional<Values> read = Values::decoded(bytes);
    if (!read)
        return FileState::malformed;
    m_lastWritten = bytes;
    // Compares the values as read, before the limits. A file with 0 words against a current 1
    // counts as changed, though assign() then sees no difference and sends no signal.
    const bool changed = !(*read == m_values);
    // Makes persist() return at once inside assign(); without it, each read would lead to a write
    // of the same file.
    m_loading = true;
    assign(limited(*read));
    m_loading = false;
    return changed ? FileState::changed : FileState::same;
}
