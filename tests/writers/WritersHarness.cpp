#include "WritersHarness.h"

#include "fixtures/EditorProcess.h"
#include "fixtures/MediaFixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>

namespace Writers {

namespace {

constexpr int kClientTimeoutMs = 60000;

// The project's file with a text of the outsider's added: a copy of a text clip already there,
// later than every other, under a new id and the marker's words. Null when it holds no text.
QByteArray withOutsideText(const QByteArray &document, const QString &marker, bool newer)
{
    QJsonObject root = QJsonDocument::fromJson(document).object();
    QJsonArray tracks = root[QStringLiteral("tracks")].toArray();
    for (qsizetype t = 0; t < tracks.size(); ++t) {
        QJsonObject track = tracks[t].toObject();
        QJsonArray clips = track[QStringLiteral("clips")].toArray();
        if (track[QStringLiteral("kind")].toString() != QStringLiteral("text") || clips.isEmpty())
            continue;
        QJsonObject clip = clips.last().toObject();
        QJsonObject text = clip[QStringLiteral("text")].toObject();
        text[QStringLiteral("text")] = marker;
        clip[QStringLiteral("text")] = text;
        clip[QStringLiteral("id")] = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        clip[QStringLiteral("timelineStart")] = 100 + clips.size();
        clips.append(clip);
        track[QStringLiteral("clips")] = clips;
        tracks[t] = track;
        root[QStringLiteral("tracks")] = tracks;
        if (newer)
            root[QStringLiteral("version")] = 99;
        return QJsonDocument(root).toJson();
    }
    return {};
}

QByteArray outsideBytes(const OutsideWrite &write, const QByteArray &document)
{
    switch (write.kind) {
    case OutsideWrite::Kind::valid:
        return withOutsideText(document, write.marker, false);
    case OutsideWrite::Kind::newerVersion:
        return withOutsideText(document, write.marker, true);
    case OutsideWrite::Kind::invalid:
        return QByteArrayLiteral("{\"tracks\": [");
    case OutsideWrite::Kind::sameAgain:
        return QJsonDocument::fromJson(document).toJson(QJsonDocument::Compact);
    case OutsideWrite::Kind::rename:
        break;
    }
    return {};
}

// Every file under `folder` that may hold a project, read whole.
QList<QByteArray> projectFiles(const QString &folder)
{
    QList<QByteArray> files;
    QDirIterator it(folder, {QStringLiteral("*.json"), QStringLiteral("*.vsl"), QStringLiteral("*.vistrel")},
                    QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.size() < (64 << 20) && file.open(QIODevice::ReadOnly))
            files.append(file.readAll());
    }
    return files;
}

class Race
{
public:
    Race(const Plan &plan, const QString &executable, const QString &keepFailed)
        : m_plan(plan)
        , m_keepFailed(keepFailed)
    {
        if (!executable.isEmpty())
            m_editor.useExecutable(executable);
    }

    Outcome run()
    {
        const Outcome outcome = ran();
        if (!m_keepFailed.isEmpty() && (!outcome.broken.isEmpty() || !outcome.lost.isEmpty()))
            keep();
        return outcome;
    }

private:
    struct Confirmed
    {
        QString marker;
        quint64 repliedAt = 0;
    };

    Outcome ran()
    {
        Outcome outcome;
        if (!m_editor.start() || !m_editor.waitForSocket(60000)) {
            outcome.broken = QStringLiteral("the editor did not start");
            return outcome;
        }
        if (const QString refused = build(); !refused.isEmpty()) {
            outcome.broken = refused;
            m_editor.stop();
            return outcome;
        }
        m_started.start();
        runSideBySide();
        if (!end()) {
            outcome.broken = QStringLiteral("the editor ended before the race did: ")
                + QString::fromUtf8(m_editor.finish(0).standardError.right(2000));
            return outcome;
        }
        return checked();
    }

    // Copies the home, and writes what happened in order beside it.
    void keep()
    {
        QDir().mkpath(m_keepFailed);
        QProcess::execute(QStringLiteral("cp"),
                          {QStringLiteral("-a"), m_editor.path(QStringLiteral(".")), m_keepFailed});
        QFile log(QDir(m_keepFailed).filePath(QStringLiteral("race.log")));
        if (log.open(QIODevice::WriteOnly))
            log.write(m_log + "editor said:\n" + m_editorOutput);
    }

    void note(const QString &event)
    {
        m_log += QByteArray::number(m_started.elapsed()) + ' ' + event.toUtf8() + '\n';
    }

    QString build()
    {
        QDir().mkpath(m_editor.path(QStringLiteral("copies")));
        const QList<QStringList> setup {
            {"workspace", "--path", m_editor.path(QStringLiteral("ws"))},
            {"project-new", "Other"},
            {"project-new", "Race"},
        };
        for (const QStringList &request : setup) {
            const EditorProcess::Outcome done = m_editor.runClient(request);
            if (done.exitCode != 0)
                return request.join(QLatin1Char(' ')) + QStringLiteral(" failed: ") + done.standardOutput;
        }
        // A movie first, for the edits of media clips (a slip, a replacement by it).
        const QString movie = fixtures::mediaCopy(QStringLiteral("ten-seconds.mp4"),
                                                  m_editor.path(QStringLiteral("movie.mp4")));
        const EditorProcess::Outcome added
            = m_editor.runClient({"clip-add", "--track", "v1", "--path", movie, "--out", "6"});
        if (added.exitCode != 0)
            return QStringLiteral("clip-add of the movie failed: ") + added.standardOutput;
        // A building edit may be refused (a clip that is not there); the project is what the
        // accepted ones made.
        for (const QStringList &request : m_plan.build)
            m_editor.runClient(request);
        return {};
    }

    void runSideBySide()
    {
        QEventLoop loop;
        m_loop = &loop;
        m_pending = 2 + int(m_plan.outside.size());
        for (int client = 0; client < 2; ++client)
            sendNext(client);
        for (const OutsideWrite &write : m_plan.outside)
            QTimer::singleShot(write.delayMs, &loop, [this, write] {
                writeOutside(write);
                finishOne();
            });
        if (m_pending > 0)
            loop.exec();
        m_loop = nullptr;
    }

    void finishOne()
    {
        if (--m_pending == 0 && m_loop)
            m_loop->quit();
    }

    void sendNext(int client)
    {
        if (m_next[client] >= m_plan.clients[client].size()) {
            finishOne();
            return;
        }
        const Request &request = m_plan.clients[client][m_next[client]++];
        auto *process = new QProcess;
        process->setProcessEnvironment(m_editor.environment());
        process->setWorkingDirectory(m_editor.path(QString()));
        const quint64 sentAt = ++m_clock;
        note(QStringLiteral("client %1 sends %2").arg(client).arg(request.arguments.join(QLatin1Char(' '))));
        QObject::connect(process, &QProcess::finished, process, [this, process, client, request, sentAt] {
            noteReply(request, process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0,
                      sentAt);
            process->deleteLater();
            sendNext(client);
        });
        QTimer::singleShot(kClientTimeoutMs, process, [process] { process->kill(); });
        process->start(m_editor.executable(), QStringList {QStringLiteral("cli")} + request.arguments);
    }

    void noteReply(const Request &request, bool confirmed, quint64 sentAt)
    {
        const quint64 repliedAt = ++m_clock;
        note((confirmed ? QStringLiteral("confirmed ") : QStringLiteral("refused "))
             + request.arguments.join(QLatin1Char(' ')));
        if (!confirmed)
            return;
        if (request.kind == Request::Kind::marker)
            m_confirmed.append({request.marker, repliedAt});
        if (request.kind == Request::Kind::save || request.kind == Request::Kind::switchProject)
            m_lastSaveSent = std::max(m_lastSaveSent, sentAt);
    }

    // Where the Race project's file is: in its folder as made, or in the one a rename moved it to.
    QString raceDocument() const
    {
        const QString moved = m_editor.path(QStringLiteral("ws/projects/Race moved/project.json"));
        return QFileInfo::exists(moved) ? moved
                                        : m_editor.path(QStringLiteral("ws/projects/Race/project.json"));
    }

    // The outsider reads the file and writes its change at once, as a tool that edits a file in
    // place does: what it writes keeps everything the file held.
    void writeOutside(const OutsideWrite &write)
    {
        if (write.kind == OutsideWrite::Kind::rename) {
            QDir().rename(m_editor.path(QStringLiteral("ws/projects/Race")),
                          m_editor.path(QStringLiteral("ws/projects/Race moved")));
            return;
        }
        const QByteArray before = readAll(raceDocument());
        const QByteArray bytes = outsideBytes(write, before);
        note(
            QStringLiteral("outside write of kind %1 over %2 bytes").arg(int(write.kind)).arg(before.size()));
        if (before.isEmpty() || bytes.isEmpty())
            return;
        replace(bytes, before);
        // A person in a text editor mends a half-written file a moment later, unless the editor
        // wrote over it meanwhile: what the file held is then back, wherever its folder has moved.
        if (write.kind == OutsideWrite::Kind::invalid) {
            ++m_pending;
            QTimer::singleShot(200, m_loop, [this, before, bytes] {
                const bool mended = readAll(raceDocument()) == bytes;
                note(mended ? QStringLiteral("outside mend") : QStringLiteral("outside mend passed over"));
                if (mended)
                    replace(before, before);
                finishOne();
            });
        }
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // `bytes` are the outsider's change to `basis`, the file as it read it. When the editor saved
    // between that read and this write, the texts it saved meanwhile are the outsider's loss, not
    // the editor's. The new file is swapped in atomically, so what it replaced is read exactly,
    // however the editor's saves fall around the swap.
    void replace(const QByteArray &bytes, const QByteArray &basis)
    {
        const QString target = raceDocument();
        const QString swap = target + QStringLiteral(".outsider");
        QFile written(swap);
        if (!written.open(QIODevice::WriteOnly | QIODevice::Truncate) || written.write(bytes) != bytes.size())
            return;
        written.close();
        const QByteArray from = QFile::encodeName(swap);
        const QByteArray to = QFile::encodeName(target);
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0) {
            ::rename(from.constData(), to.constData());
            return;
        }
        const QByteArray replaced = readAll(swap);
        QFile::remove(swap);
        for (const QList<Request> &requests : m_plan.clients) {
            for (const Request &request : requests) {
                const QByteArray quoted = '"' + request.marker.toUtf8() + '"';
                if (request.kind == Request::Kind::marker && replaced.contains(quoted)
                    && !basis.contains(quoted))
                    m_overwritten.insert(request.marker);
            }
        }
    }

    // False when the editor had already ended on its own: nothing ends it, and it is a fault.
    bool end()
    {
        if (!m_editor.running())
            return false;
        note(m_plan.killed ? QStringLiteral("SIGKILL") : QStringLiteral("SIGTERM"));
        if (m_plan.killed) {
            m_editorOutput = m_editor.stop().standardError;
            return true;
        }
        m_editor.signal(SIGTERM);
        m_editorOutput = m_editor.finish(60000).standardError;
        return true;
    }

    Outcome checked() const
    {
        Outcome outcome;
        outcome.confirmed = int(m_confirmed.size());
        outcome.overwritten
            = int(std::count_if(m_confirmed.begin(), m_confirmed.end(), [this](const Confirmed &marker) {
                  return m_overwritten.contains(marker.marker);
              }));
        // The workspace's projects (their files and the versions kept aside) and the recovery
        // copy; not the copies a Save As wrote, which are not the project.
        const QList<QByteArray> files = projectFiles(m_editor.path(QStringLiteral("ws/projects")))
            + projectFiles(m_editor.path(QStringLiteral("XDG_DATA_HOME/Vistrel/Recovery")));
        for (const Confirmed &marker : m_confirmed) {
            if ((m_plan.killed && marker.repliedAt > m_lastSaveSent) || m_overwritten.contains(marker.marker))
                continue;
            ++outcome.held;
            const QByteArray quoted = '"' + marker.marker.toUtf8() + '"';
            const bool found = std::any_of(files.begin(), files.end(),
                                           [&](const QByteArray &file) { return file.contains(quoted); });
            if (!found)
                outcome.lost.append(marker.marker);
        }
        return outcome;
    }

    const Plan &m_plan;
    const QString m_keepFailed;
    EditorProcess m_editor;
    QElapsedTimer m_started;
    QByteArray m_log;
    QByteArray m_editorOutput;
    QEventLoop *m_loop = nullptr;
    int m_pending = 0;
    qsizetype m_next[2] = {0, 0};
    quint64 m_clock = 0;
    quint64 m_lastSaveSent = 0;
    QList<Confirmed> m_confirmed;
    QSet<QString> m_overwritten;
};

} // namespace

Outcome race(const Plan &plan, const QString &executable, const QString &keepFailed)
{
    return Race(plan, executable, keepFailed).run();
}

} // namespace Writers
