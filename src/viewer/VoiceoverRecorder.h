#pragma once

// Captures a voiceover from a sound input into a new CAF file in the input's own rate, channels
// and sample format, while it reports each buffer's peak and the 20 ms peaks it completed. It
// only records; where the take goes is the recording commands' business.
//
// States: idle, or recording (an input, a writer and the file present). start() moves idle to
// recording and a failed start leaves it idle; stop() moves recording to idle and hands back the
// file, once.
//
// Threads: start(), stop() and the permission on the main thread. The input's capture thread
// alone writes the file and bins the peaks; the levels reach the main thread as one queued call
// per buffer, which may run after stop() returned (the receiver checks that a take runs).
//
// Failure: no usable input gives "No microphone input is available." and creates nothing; a file
// that cannot be created gives its sentence. During a take nothing is reported at once: the first
// failed write, and a microphone that went away, are kept and handed back with the file, which
// keeps what was written.

#include "InputPeakBinner.h"
#include "model/Result.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class SoundInput;

class VoiceoverRecorder
{
public:
    // Runs on the main thread with a buffer's peak and the bins it completed.
    using OnLevel = std::function<void(float peak, const QList<float> &bins)>;
    using Permission = std::function<QCoro::Task<bool>()>;

    struct Take
    {
        QString file;
        // What went wrong while recording, in the user's words; the file keeps what was written.
        std::optional<Error> problem;
    };

    static const QString noInputMessage;
    static const QString permissionDeniedMessage;

    VoiceoverRecorder();
    ~VoiceoverRecorder();
    VoiceoverRecorder(const VoiceoverRecorder &) = delete;
    VoiceoverRecorder &operator=(const VoiceoverRecorder &) = delete;

    // The callback present at start() serves the whole take.
    OnLevel onLevel;

    // Records from the input with `deviceUID`, or the default input when it is empty or not
    // connected; returns the new file's path.
    Result<QString> start(const QString &deviceUID);
    // Ends the take; none when nothing records.
    std::optional<Take> stop();
    bool isRecording() const { return m_session != nullptr; }
    // What has gone wrong so far in the running take.
    std::optional<Error> problem() const;

    // Whether the microphone may be used. Linux asks nobody, so it grants; the answer comes from
    // one replaceable seam so that a refusal can be exercised.
    QCoro::Task<bool> requestPermission();
    void setPermission(Permission permission) { m_permission = std::move(permission); }

    // $XDG_DATA_HOME/Vistrel/Voiceovers, made when missing (a failure shows when a take opens).
    static QString recordingsDirectory();
    // "Voiceover 2025-03-14T09-26-53Z.caf" for that UTC instant.
    static QString fileNameAt(const QDateTime &time);

private:
    struct Session;

    std::shared_ptr<Session> m_session;
    std::unique_ptr<SoundInput> m_input;
    Permission m_permission;
    // Lives on the main thread: the queued level calls go through it and die with it.
    QObject m_mainThread;
};
