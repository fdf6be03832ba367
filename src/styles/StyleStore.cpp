/*
 * Holds a list of styles and a default id in memory and mirrors them to the preferences or to an
 * attached file. Edits pass through setStyles() and setDefaultStyleID(), which assign, signal a
 * difference and then call persist(); that writes at once or starts the timer, and write() picks
 * the target from m_fileURL. Reading a file uses the same two setters, with m_loading set so that
 * nothing is written back. Whatever changes m_fileURL must flush first, or a waiting change lands
 * in the wrong place.
 */
#include "StyleStore.h"

#include "StyleFile.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "model/json/Uuid.h"
#include "platform/files/AtomicFile.h"
#include "platform/preferences/AppDefaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcStyles, "vistrel.styles")

// The list the preferences hold, or nothing when it is missing, broken or empty.
std::optional<QList<CaptionStyle>> storedList(const QSettings &defaults, const QString &key)
{
    const QByteArray data = defaults.value(key).toByteArray();
    if (data.isEmpty())
        return std::nullopt;
    Result<JSONValue> tree = parseJson(std::string_view(data.constData(), static_cast<size_t>(data.size())));
    if (!tree)
        return std::nullopt;
    Result<QList<CaptionStyle>> list = decodeJson<QList<CaptionStyle>>(*tree);
    if (!list || list->isEmpty())
        return std::nullopt;
    return list.value();
}

bool hasName(const QList<CaptionStyle> &styles, const QString &name)
{
    return std::any_of(styles.begin(), styles.end(), [&](const CaptionStyle &s) { return s.name == name; });
}

} // namespace

// The presets must not be empty: with no stored list they become the list, and its first style is
// taken below without a check. The timer is set up before the list is loaded because merging
// already persists.
StyleStore::StyleStore(QString stylesKey, QString defaultKey, QString seedKey, QList<CaptionStyle> presets,
                       QObject *parent)
    : QObject(parent)
    , m_defaults(AppDefaults::store())
    , m_stylesKey(std::move(stylesKey))
    , m_defaultKey(std::move(defaultKey))
    , m_seedKey(std::move(seedKey))
    , m_presets(std::move(presets))
{
    m_pendingWrite.setSingleShot(true);
    m_pendingWrite.setInterval(writeDelay);
    connect(&m_pendingWrite, &QTimer::timeout, this, &StyleStore::write);
    // A change made just before the end would otherwise die with its timer.
    if (const QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &StyleStore::flush);

    if (std::optional<QList<CaptionStyle>> stored = storedList(m_defaults, m_stylesKey)) {
        m_styles = *stored;
        // Presets are matched by name, since their ids differ from run to run. The seed key is set
        // afterwards, so a preset the user removes later does not come back at the next start.
        if (!m_defaults.value(m_seedKey).toBool()) {
            QList<CaptionStyle> merged = m_styles;
            for (const CaptionStyle &preset : std::as_const(m_presets)) {
                if (!hasName(m_styles, preset.name))
                    merged << preset;
            }
            setStyles(merged);
        }
    } else {
        m_styles = m_presets;
    }
    m_defaults.setValue(m_seedKey, true);

    const std::optional<QUuid> stored = parseUuid(m_defaults.value(m_defaultKey).toString());
    // The stored id counts only if the loaded list has it, so this must follow the loading and
    // merging above.
    assignDefault(stored && holds(*stored) ? stored : std::optional<QUuid>(m_styles.first().id));
    storeDefaultKey();
}

StyleStore::~StyleStore()
{
    flush();
}

// Leaves the default id alone even when its style is gone; callers that drop styles must choose a
// new default afterwards, as remove() does.
void StyleStore::setStyles(QList<CaptionStyle> styles)
{
    assignStyles(std::move(styles));
    persist();
}

void StyleStore::setDefaultStyleID(std::optional<QUuid> id)
{
    assignDefault(std::move(id));
    if (!m_fileURL)
        storeDefaultKey();
    persist();
}

void StyleStore::assignStyles(QList<CaptionStyle> styles)
{
    const bool differs = styles != m_styles;
    // Assigned before the signal, so that a slot calling styles() sees the new list.
    m_styles = std::move(styles);
    if (differs)
        emit stylesChanged();
}

void StyleStore::assignDefault(std::optional<QUuid> id)
{
    const bool differs = id != m_defaultStyleID;
    m_defaultStyleID = std::move(id);
    if (differs)
        emit defaultStyleIDChanged();
}

void StyleStore::storeDefaultKey()
{
    if (m_defaultStyleID)
        m_defaults.setValue(m_defaultKey, uuidText(*m_defaultStyleID));
    else
        m_defaults.remove(m_defaultKey);
}

bool StyleStore::holds(const QUuid &id) const
{
    return std::any_of(m_styles.begin(), m_styles.end(), [&](const CaptionStyle &s) { return s.id == id; });
}

CaptionStyle StyleStore::defaultStyle() const
{
    for (const CaptionStyle &s : m_styles) {
        if (m_defaultStyleID && s.id == *m_defaultStyleID)
            return s;
    }
    // Reached when the default id is unset or names no style in the list.
    return m_styles.isEmpty() ? CaptionStyle {} : m_styles.first();
}

CaptionStyle StyleStore::style(const std::optional<QUuid> &id) const
{
    for (const CaptionStyle &s : m_styles) {
        if (id && s.id == *id)
            return s;
    }
    return defaultStyle();
}

QString StyleStore::uniqueName(const QString &name) const
{
    if (!hasName(m_styles, name))
        return name;
    for (int n = 2;; ++n) {
        const QString candidate = name + QLatin1Char(' ') + QString::number(n);
        if (!hasName(m_styles, candidate))
            return candidate;
    }
}

// Replacing only persists, so a run of edits to one style is gathered into few writes; appending
// flushes.
void StyleStore::upsert(const CaptionStyle &style)
{
    QList<CaptionStyle> next = m_styles;
    for (CaptionStyle &s : next) {
        if (s.id == style.id) {
            s = style;
            setStyles(next);
            return;
        }
    }
    next << style;
    setStyles(next);
    flush();
}

CaptionStyle StyleStore::duplicate(const CaptionStyle &style)
{
    CaptionStyle copy = style;
    copy.id = QUuid::createUuid();
    // The name is not made unique: duplicating "Title" twice gives two styles named "Title Copy",
    // told apart by their ids.
    copy.name = style.name + QStringLiteral(" Copy");
    setStyles(m_styles + QList<CaptionStyle> {copy});
    flush();
    return copy;
}

CaptionStyle StyleStore::addPreset(const CaptionStyle &preset)
{
    CaptionStyle copy = preset;
    // The new id keeps the copy apart from the preset itself, which resetToPresets() puts in the
    // list under its own id.
    copy.id = QUuid::createUuid();
    setStyles(m_styles + QList<CaptionStyle> {copy});
    flush();
    return copy;
}

void StyleStore::remove(const QSet<qsizetype> &offsets)
{
    QList<CaptionStyle> remaining;
    for (qsizetype i = 0; i < m_styles.size(); ++i) {
        if (!offsets.contains(i))
            remaining << m_styles[i];
    }
    if (remaining.isEmpty())
        return;
    // This may write at once, still with the old default id. The second change then falls within
    // the same burst and waits, so the flush below is what brings the matching pair to disk.
    setStyles(remaining);
    if (m_defaultStyleID && !holds(*m_defaultStyleID))
        setDefaultStyleID(m_styles.first().id);
    flush();
}

void StyleStore::resetToPresets()
{
    setStyles(m_presets);
    setDefaultStyleID(m_styles.first().id);
    flush();
}

QList<CaptionStyle> StyleStore::missingPresets() const
{
    QList<CaptionStyle> missing;
    for (const CaptionStyle &preset : m_presets) {
        if (!hasName(m_styles, preset.name))
            missing << preset;
    }
    return missing;
}

// With changes at 0, 100 and 200 ms, the first is written at once, the second sets the timer for
// 400 ms and the third moves it to 500 ms. A next change at 501 ms comes 301 ms after the last one
// and is again written at once. A gap of exactly 300 ms still counts as part of the burst.
void StyleStore::persist()
{
    if (m_loading)
        return;
    const auto now = m_clock();
    const bool quiet = !m_lastChange || now - *m_lastChange > writeDelay;
    m_lastChange = now;
    // A timer can still be active after a quiet spell when the event loop was held up; the change
    // then joins that write.
    if (quiet && !m_pendingWrite.isActive()) {
        write();
        return;
    }
    m_pendingWrite.start();
}

void StyleStore::flush()
{
    if (!m_pendingWrite.isActive())
        return;
    // Stopped first, so the same change is not written again when the timer runs out.
    m_pendingWrite.stop();
    write();
}

void StyleStore::write()
{
    if (m_fileURL)
        writeFile();
    else
        writePreferences();
}

void StyleStore::writeFile()
{
    const std::optional<QByteArray> bytes = StyleFile {m_defaultStyleID, m_styles}.encoded();
    if (!bytes)
        return;
    if (Result<void> written = AtomicFile::write(*m_fileURL, *bytes); !written) {
        qCWarning(lcStyles, "Styles not written to %s: %s", qPrintable(*m_fileURL),
                  qPrintable(written.error().message));
        return;
    }
    // Set only after a successful write; readFile() hands these bytes to readSettingsFile() to
    // compare with the file.
    m_lastWritten = *bytes;
}

void StyleStore::writePreferences()
{
    const std::optional<std::string> text = writeJson(toJson(m_styles));
    if (text)
        m_defaults.setValue(m_stylesKey, QByteArray::fromStdString(*text));
}

void StyleStore::attach(const QString &filePath)
{
    // Sends a waiting change to the previous target, before the path is replaced.
    flush();
    m_fileURL = filePath;
    const FileState state = readFile();
    if (state == FileState::malformed)
        qCWarning(lcStyles, "Style file %s left as it is; the styles in use stay", qPrintable(filePath));
    else if (state != FileState::changed)
        write();
}

// The list read from the file stays in use, and goes to the preferences only with the next change.
void StyleStore::detach()
{
    flush();
    m_fileURL.reset();
}

bool StyleStore::reloadFromDisk()
{
    return readFile() == FileState::changed;
}

StyleStore::FileState StyleStore::readFile()
{
    // A waiting change must go out before the read, because the list in memory is replaced as a
    // whole below.
    flush();
    if (!m_fileURL)
        return FileState::missing;
    const SettingsFileBytes file = readSettingsFile(*m_fileURL, m_lastWritten);
    if (!file.bytes)
        return file.state;
    const QByteArray &bytes = *file.bytes;
    Result<StyleFile> decoded = StyleFile::decoded(bytes);
    if (!decoded) {
        qCWarning(lcStyles, "Style file %s not read: %s", qPrintable(*m_fileURL),
                  qPrintable(decoded.error().message));
        return FileState::malformed;
    }
    if (decoded->styles.isEmpty())
        return FileState::ignored;
    // Remembered only once the bytes have been decoded and hold a style, so rejected content never
    // passes for the store's own.
    m_lastWritten = bytes;
    const StyleFile &read = *decoded;
    // Compared before assigning, and with the default id as the file gives it: a file without a
    // default counts as changed when the store has one, even if the styles are equal.
    const bool changed = read.styles != m_styles || read.defaultID != m_defaultStyleID;
    m_loading = true;
    // The list goes first, since holds() looks for the default id in the styles just read.
    setStyles(read.styles);
    const bool named = read.defaultID && holds(*read.defaultID);
    setDefaultStyleID(named ? read.defaultID : std::optional<QUuid>(m_styles.first().id));
    m_loading = false;
    return changed ? FileState::changed : FileState::same;
}
