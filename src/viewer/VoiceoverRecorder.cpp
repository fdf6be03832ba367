/*
 * Records a take from a sound input to a file. start() opens the input, creates the writer and
 * gives the input two callbacks that share the Session; the capture thread then runs take() for
 * each buffer, and stop() ends the input, finishes the file and returns its path and problem. The
 * Session holds no reference to the input, so the two do not keep each other alive. Only its
 * problem is locked; the writer and the binner are the capture thread's until the input has
 * stopped.
 */
#include "VoiceoverRecorder.h"

#include "model/Try.h"
#include "platform/av/writing/CafWriter.h"
#include "platform/sound/SoundInputs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <mutex>

const QString VoiceoverRecorder::noInputMessage = QStringLiteral("No microphone input is available.");
const QString VoiceoverRecorder::permissionDeniedMessage
    = QStringLiteral("Microphone access was denied. Enable it in the desktop's sound settings.");

namespace {

av::PcmLayout layoutOf(const SoundInputFormat &format)
{
    av::PcmLayout layout {format.sampleRate, format.channels, av::PcmLayout::Sample::f32};
    switch (format.sample) {
    case SoundInputFormat::Sample::u8:
        layout.sample = av::PcmLayout::Sample::u8;
        break;
    case SoundInputFormat::Sample::s16:
        layout.sample = av::PcmLayout::Sample::s16;
        break;
    case SoundInputFormat::Sample::s32:
        layout.sample = av::PcmLayout::Sample::s32;
        break;
    case SoundInputFormat::Sample::f32:
        break;
    }
    return layout;
}

// Two takes begun within one second get names of their own rather than one file.
QString freePath(const QString &name)
{
    const QDir folder(VoiceoverRecorder::recordingsDirectory());
    QString path = folder.filePath(name);
    // The number goes before the extension and starts at 2: the first take keeps the plain name,
    // the next ends in " 2.caf".
    const QString stem = QFileInfo(name).completeBaseName();
    for (int number = 2; QFileInfo::exists(path); ++number)
        path = folder.filePath(QStringLiteral("%1 %2.caf").arg(stem).arg(number));
    return path;
}

QCoro::Task<bool> granted()
{
    co_return true;
}

} // namespace

// What the capture thread works on for one take.
struct VoiceoverRecorder::Session
{
    Session(QString file, std::unique_ptr<av::CafWriter> output, double sampleRate)
        : path(std::move(file))
        , writer(std::move(output))
        , binner(sampleRate)
    {
    }

    QString path;
    std::unique_ptr<av::CafWriter> writer;
    InputPeakBinner binner;
    OnLevel onLevel;
    QObject *mainThread = nullptr;
    std::mutex mutex;
    std::optional<Error> problem;

    void keep(Error error)
    {
        std::lock_guard lock(mutex);
        // Later errors are dropped, so the first cause is not covered by what follows from it.
        if (!problem)
            problem = std::move(error);
    }

    void take(const SoundInputBuffer &buffer)
    {
        // A failed write does not end the take: the levels still go out and the next buffer is
        // tried.
        if (Result<void> written = writer->write(buffer.raw); !written)
            keep(Error {written.error().message + QStringLiteral(" The take holds what was written before."),
                        written.error().detail});
        if (!onLevel)
            return;
        InputPeakBinner::Levels levels = binner.add(buffer);
        // The lambda owns copies of the callback and the levels, so it needs nothing of the
        // Session when it runs, even after the take has ended.
        QMetaObject::invokeMethod(
            mainThread,
            [onLevel = onLevel, levels = std::move(levels)] { onLevel(levels.peak, levels.bins); },
            Qt::QueuedConnection);
    }
};

VoiceoverRecorder::VoiceoverRecorder()
    : m_permission(granted)
{
}

VoiceoverRecorder::~VoiceoverRecorder()
{
    stop();
}

Result<QString> VoiceoverRecorder::start(const QString &deviceUID)
{
    std::unique_ptr<SoundInput> input = SoundInputs::open(deviceUID);
    if (!input || !input->format().isUsable())
        return Error {noInputMessage};
    const SoundInputFormat format = input->format();
    const QString path = freePath(fileNameAt(QDateTime::currentDateTimeUtc()));
    TRY_LET(std::unique_ptr<av::CafWriter> writer, av::CafWriter::create(path, layoutOf(format)));
    auto session = std::make_shared<Session>(path, std::move(writer), format.sampleRate);
    // Both fields are set before the input starts, since the capture thread reads them without the
    // lock.
    session->onLevel = onLevel;
    session->mainThread = &m_mainThread;
    const QString name = QFileInfo(path).fileName();
    TRY(input->start([session](const SoundInputBuffer &buffer) { session->take(buffer); },
                     [session, name] {
                         session->keep(
                             Error {QStringLiteral("The microphone stopped during the recording; %1 holds "
                                                   "what was recorded until then.")
                                        .arg(name)});
                     }));
    // Stored only once the input has started, so that an early return leaves isRecording() false.
    m_input = std::move(input);
    m_session = std::move(session);
    return path;
}

std::optional<VoiceoverRecorder::Take> VoiceoverRecorder::stop()
{
    if (!m_session)
        return std::nullopt;
    // The input has to stop before finish(), because the capture thread uses the same writer
    // without a lock.
    m_input->stop();
    m_input.reset();
    // Moving the pointer out makes the recorder idle, so a second stop(), such as the
    // destructor's, returns none.
    std::shared_ptr<Session> session = std::move(m_session);
    // A failed finish is reported only if nothing went wrong earlier, since keep() holds on to the
    // first error.
    if (Result<void> finished = session->writer->finish(); !finished)
        session->keep(finished.error());
    return Take {session->path, session->problem};
}

std::optional<Error> VoiceoverRecorder::problem() const
{
    if (!m_session)
        return std::nullopt;
    // The capture thread can be storing a problem at this moment.
    std::lock_guard lock(m_session->mutex);
    return m_session->problem;
}

QCoro::Task<bool> VoiceoverRecorder::requestPermission()
{
    // A copy, so that setPermission() can replace the member while this coroutine is suspended in
    // the old one.
    const Permission permission = m_permission;
    co_return co_await permission();
}

QString VoiceoverRecorder::recordingsDirectory()
{
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    const QString folder = data.filePath(QStringLiteral("Vistrel/Voiceovers"));
    QDir().mkpath(folder);
    return folder;
}

QString VoiceoverRecorder::fileNameAt(const QDateTime &time)
{
    const QString stamp = time.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
    // Colons become hyphens because some file systems refuse them in names. The stamp has whole
    // seconds only, so freePath() still has to look for a name already taken.
    return QStringLiteral("Voiceover ") + QString(stamp).replace(QLatin1Char(':'), QLatin1Char('-'))
        + QStringLiteral(".caf");
}
