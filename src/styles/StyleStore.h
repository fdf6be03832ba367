#pragma once

// A persisted list of named styles with a default: the editor state's caption styles and text
// favourites, each seeded from its presets.
//
// Invariants
// - styles() is never empty: creation and reading a file leave at least one style, remove()
//   refuses to take the last one, and callers never assign an empty list.
// - Styles are told apart by id; names may repeat. A default id that names no style (or none)
//   makes the first style the default.
// - The store lives in the preferences while no workspace file is attached and only in that file
//   while one is, never in both.
//
// Writing: every change persists. A change after more than 0.3 s of quiet is written at once; a
// burst is written once more, 0.3 s after its last change. Adding and removing styles, attaching,
// detaching, reloading and flush() write a waiting change at once, and so do the application's quit
// and the store's destruction, whichever comes first. The store remembers the exact bytes it last
// wrote or read, so the folder watcher's report of its own write changes nothing.
//
// Failure: no messages. A file that cannot be read or decoded is left as it is and logged; the
// store keeps what it holds. A failed write is logged and not remembered as written.
//
// Threads: main thread only; the delayed write runs on the main loop and dies with the store.

#include "model/overlays/CaptionStyle.h"
#include "platform/preferences/SettingsFile.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <QUuid>

#include <chrono>
#include <functional>
#include <optional>

class QSettings;

class StyleStore : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds writeDelay {300};

    // Loads the list and default from the preferences and merges missing presets, once per seedKey.
    StyleStore(QString stylesKey, QString defaultKey, QString seedKey, QList<CaptionStyle> presets,
               QObject *parent = nullptr);
    ~StyleStore() override;
    StyleStore(const StyleStore &) = delete;
    StyleStore &operator=(const StyleStore &) = delete;

    const QString &stylesKey() const { return m_stylesKey; }
    const QString &defaultKey() const { return m_defaultKey; }
    const QString &seedKey() const { return m_seedKey; }
    const QList<CaptionStyle> &presets() const { return m_presets; }
    // The attached workspace style file.
    const std::optional<QString> &fileURL() const { return m_fileURL; }
    bool isWritePending() const { return m_pendingWrite.isActive(); }

    const QList<CaptionStyle> &styles() const { return m_styles; }
    // Persists every assignment, even of an equal list.
    void setStyles(QList<CaptionStyle> styles);
    const std::optional<QUuid> &defaultStyleID() const { return m_defaultStyleID; }
    // Without a file the id goes to the preferences together with the list, so that a preset
    // chosen as default (preset ids are new every run) is still found after a restart.
    void setDefaultStyleID(std::optional<QUuid> id);

    CaptionStyle defaultStyle() const;
    // The style with that id, else the default style.
    CaptionStyle style(const std::optional<QUuid> &id) const;
    // The name itself when free, else the name with the first free number from 2 on.
    QString uniqueName(const QString &name) const;
    // Replaces the style with the same id, or appends it (written at once).
    void upsert(const CaptionStyle &style);
    // A copy with a new id named "<name> Copy", appended and written at once.
    CaptionStyle duplicate(const CaptionStyle &style);
    // A copy of a preset with a new id, appended and written at once.
    CaptionStyle addPreset(const CaptionStyle &preset);
    // Removes the styles at these list offsets unless none would remain; the default moves to the
    // first remaining style when its style goes. Offsets outside the list are ignored.
    void remove(const QSet<qsizetype> &offsets);
    void resetToPresets();
    // The presets, in preset order, whose name no style has.
    QList<CaptionStyle> missingPresets() const;

    // Binds the store to a workspace style file and takes its styles. When the file cannot be
    // taken, the store's own list is written there, unless the file exists and is unreadable or
    // malformed: the user's file is never replaced by a guess.
    void attach(const QString &filePath);
    void detach();
    // Reads the attached file back; true when its content differed from the store's.
    bool reloadFromDisk();
    // Performs a waiting write now.
    void flush();

    // Tests drive the 0.3 s rule with their own clock.
    void setClock(Clock clock) { m_clock = std::move(clock); }

signals:
    void stylesChanged();
    void defaultStyleIDChanged();

private:
    // An empty style list counts as ignored.
    using FileState = SettingsFileState;

    FileState readFile();
    void assignStyles(QList<CaptionStyle> styles);
    void assignDefault(std::optional<QUuid> id);
    void storeDefaultKey();
    void persist();
    void write();
    void writeFile();
    void writePreferences();
    bool holds(const QUuid &id) const;

    QSettings &m_defaults;
    QString m_stylesKey;
    QString m_defaultKey;
    QString m_seedKey;
    QList<CaptionStyle> m_presets;
    std::optional<QString> m_fileURL;
    bool m_loading = false;
    std::optional<QByteArray> m_lastWritten;
    QTimer m_pendingWrite;
    std::optional<std::chrono::steady_clock::time_point> m_lastChange;
    QList<CaptionStyle> m_styles;
    std::optional<QUuid> m_defaultStyleID;
    Clock m_clock = [] { return std::chrono::steady_clock::now(); };
};
