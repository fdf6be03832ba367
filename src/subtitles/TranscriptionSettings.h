#pragma once

// What the user chose for transcription (speech model, language, keywords) and for cutting words
// into caption bars (words per bar, longest bar, pause that ends a bar). Each editor state keeps one
// for its whole run, made as it starts (SubtitleServices.h).
//
// The values live in the workspace's settings/transcription.json while one is attached, else in
// the preferences, never in both. Every assignment persists, also of an equal value, but a slider
// drag must not become hundreds of file writes: an assignment is written at once when the last
// write to the same place (the file, or the preferences) is at least 0.25 s old, else once when
// that 0.25 s is up. Keywords, attaching, detaching,
// reloading and flush() write a waiting change at once, and so do the application's quit and the
// settings' destruction, whichever comes first. A reload applies the file's values within their
// limits (at least one word per bar, bars longer than 0.5 s, no negative pause) and recognises the
// settings' own write by its exact bytes.
//
// Failure: nothing is reported. A file that cannot be read or decoded changes nothing and is never
// replaced on attach; a failed write is logged and not remembered as written.
//
// Threads: main thread only; the delayed write runs on the main loop and dies with the settings.

#include "DeepgramClient.h"
#include "platform/preferences/SettingsFile.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QSettings;

class TranscriptionSettings : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::milliseconds writeInterval {250};

    // The six settings, as the settings file holds them.
    struct Values
    {
        QString model = QStringLiteral("nova-3");
        QString language = QStringLiteral("en"); // empty: none sent
        QStringList keywords;
        int maxWordsPerBar = 4;
        double maxBarDuration = 3.0;
        double pauseThreshold = 0.7;

        bool operator==(const Values &) const = default;

        // Pretty with sorted keys; nothing when a number cannot be written.
        std::optional<QByteArray> encoded() const;
        // All six members are required.
        static std::optional<Values> decoded(const QByteArray &bytes);
    };

    // Reads the values from the preferences and removes the retired "deepgram.apiKey".
    explicit TranscriptionSettings(QObject *parent = nullptr);
    ~TranscriptionSettings() override;
    TranscriptionSettings(const TranscriptionSettings &) = delete;
    TranscriptionSettings &operator=(const TranscriptionSettings &) = delete;

    const Values &values() const { return m_values; }
    const QString &model() const { return m_values.model; }
    const QString &language() const { return m_values.language; }
    const QStringList &keywords() const { return m_values.keywords; }
    int maxWordsPerBar() const { return m_values.maxWordsPerBar; }
    double maxBarDuration() const { return m_values.maxBarDuration; }
    double pauseThreshold() const { return m_values.pauseThreshold; }

    void setModel(const QString &model);
    void setLanguage(const QString &language);
    void setKeywords(const QStringList &keywords);
    void setMaxWordsPerBar(int words);
    void setMaxBarDuration(double seconds);
    void setPauseThreshold(double seconds);

    const std::optional<QString> &fileURL() const { return m_fileURL; }

    // A transcription client with the stored account token (empty when nobody is signed in) and
    // the current model, language and keywords.
    DeepgramClient client() const;

    // Writes the values to the attached file, else to the preferences, at once or once the last
    // write is 0.25 s old.
    void persist();
    bool isWritePending() const { return m_pendingWrite.isActive(); }
    // Performs a waiting write now.
    void flush();
    // Tests drive the 0.25 s rule with their own clock.
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Applies the attached file; true when its values differed from the current ones.
    bool reloadFromDisk();
    // Binds the settings to a workspace file and applies it; when it cannot be applied the current
    // values are written there, unless the file exists and cannot be read or decoded.
    void attach(const QString &path);
    // Back to the preferences; the values stay as they are.
    void detach();

signals:
    // One of the six values changed.
    void changed();

private:
    using FileState = SettingsFileState;

    FileState readFile();
    void assign(Values values);
    void write();
    void writeFile();
    void writePreferences();

    QSettings &m_defaults;
    std::optional<QString> m_fileURL;
    bool m_loading = false;
    std::optional<QByteArray> m_lastWritten;
    QTimer m_pendingWrite;
    std::optional<std::chrono::steady_clock::time_point> m_lastWrite;
    Values m_values;
    Clock m_clock = [] { return std::chrono::steady_clock::now(); };
};
