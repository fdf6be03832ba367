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
#include <cstring>
#include <fcntl.h>
#include <functional>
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

// The second editor's profile, short so that its socket's path in the home fits an address, and the
// text the race puts on the timeline for a person to type over.
const QString kProfile = QStringLiteral("b");
const QString kTypeHere = QStringLiteral("Type here");
// How long the race waits for the typed words to show, and then for the closed window to let the
// project go. An alert over the window holds the keys, as it holds a person's, and a question on
// closing waits for an answer no one gives: words that never showed were never typed, and a
// window that stays has kept its project, so neither is a fault.
constexpr int kTypingMs = 5000;
constexpr int kClosingMs = 10000;

enum Editor { first, second };

QByteArray quoted(const QString &marker)
{
    return '"' + marker.toUtf8() + '"';
}

// A reply's JSON, after the note line a reply may begin with.
QJsonObject replyObject(const QByteArray &reply)
{
    const bool bare = reply.startsWith('{');
    return QJsonDocument::fromJson(bare ? reply : reply.mid(reply.indexOf('\n') + 1)).object();
}

// Whether a `status` reply shows the race's project, wherever a rename moved its folder.
bool showsRace(const QByteArray &status)
{
    return replyObject(status)[QStringLiteral("project")].toString().startsWith(QStringLiteral("Race"));
}

// Every marker a seed's requests and person may confirm.
QStringList markersOf(const Plan &plan)
{
    QStringList markers;
    for (const QList<Request> &requests : {plan.clients[0], plan.clients[1], plan.second.requests}) {
        for (const Request &request : requests) {
            if (request.kind == Request::Kind::marker)
                markers.append(request.marker);
        }
    }
    if (plan.second.kind == SecondEditor::Kind::person)
        markers.append(plan.second.typed);
    return markers;
}

// How an editor sent SIGTERM ended, when that was not its orderly stop; empty when it was.
QString badEnd(const EditorProcess::Outcome &ended)
{
    if ((ended.finished && ended.exitCode == 0) || ended.signal == SIGTERM)
        return {};
    if (ended.finished)
        return QStringLiteral("ended with status %1 after SIGTERM").arg(ended.exitCode);
    if (ended.signal != 0)
        return QStringLiteral("ended by signal %1 (%2) after SIGTERM")
            .arg(ended.signal)
            .arg(QString::fromUtf8(strsignal(ended.signal)));
    return QStringLiteral("did not end within a minute of SIGTERM");
}

class Race
{
public:
    Race(const Plan &plan, const QString &executable, const QString &keepFailed)
        : m_plan(plan)
        , m_keepFailed(keepFailed)
        , m_markers(markersOf(plan))
    {
        if (!executable.isEmpty())
            m_editor.useExecutable(executable);
    }

    Outcome run()
    {
        const Outcome outcome = ran();
        if (!m_keepFailed.isEmpty() && outcome.failed())
            keep();
        // An editor that a client started once one of the race's had gone, which no one would end.
        endEditorAt(m_editor.socketPath());
        endEditorAt(m_editor.socketPath(kProfile));
        return outcome;
    }

private:
    struct Confirmed
    {
        QString marker;
        quint64 sentAt = 0;
        quint64 repliedAt = 0;
        Editor editor = first;
    };

    // A project switch the first editor confirmed.
    struct Switch
    {
        quint64 sentAt = 0;
        quint64 repliedAt = 0;
        bool toRace = false;
    };

    using Answered = std::function<void(bool confirmed, const QByteArray &reply)>;

    Outcome ran()
    {
        Outcome outcome;
        if (!m_editor.start() || !m_editor.waitForSocket(60000)) {
            outcome.broken = QStringLiteral("the editor did not start");
            return outcome;
        }
        if (const QString refused = build(); !refused.isEmpty()) {
            outcome.broken = refused;
            stopEarly();
            return outcome;
        }
        m_started.start();
        runSideBySide();
        if (!end()) {
            outcome.broken = QStringLiteral("an editor ended before the race did: ")
                + QString::fromUtf8(m_editorOutput.right(2000));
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
            log.write(m_log + m_editorOutput);
    }

    void note(const QString &event)
    {
        m_log += QByteArray::number(m_started.elapsed()) + ' ' + event.toUtf8() + '\n';
    }

    EditorProcess::Variables clientVariables(Editor editor) const
    {
        if (editor == first)
            return {};
        return {{QStringLiteral("QUENLO_PROFILE"), kProfile}};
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
        return m_plan.second.kind == SecondEditor::Kind::none ? QString() : buildSecond();
    }

    // The person's text, past the clients' and saved, then the second editor on the project.
    QString buildSecond()
    {
        if (m_plan.second.kind == SecondEditor::Kind::person) {
            const EditorProcess::Outcome added
                = m_editor.runClient({"text-add", "--text", kTypeHere, "--at", "30", "--duration", "0.5"});
            m_typedOver = replyObject(added.standardOutput)[QStringLiteral("id")].toString();
            if (m_typedOver.isEmpty() || m_editor.runClient({"project-save"}).exitCode != 0)
                return QStringLiteral("the text to type over was not added: ") + added.standardOutput;
        }
        // A path too long for an address puts the socket in /tmp, where another race's may be.
        if (!m_editor.socketPath(kProfile).startsWith(m_editor.path(QString())))
            return QStringLiteral("the home's path is too long for the second editor's socket: ")
                + m_editor.socketPath(kProfile);
        EditorProcess::Variables variables = m_editor.homeVariables();
        variables.insert(QStringLiteral("QUENLO_PROFILE"), kProfile);
        if (m_plan.second.kind == SecondEditor::Kind::person) {
            variables.insert(QStringLiteral("VISTREL_DEBUG_TYPE"), m_plan.second.typed);
            if (m_plan.second.closesWindow)
                variables.insert(QStringLiteral("VISTREL_DEBUG_CLOSE"), QString());
        }
        m_second = std::make_unique<EditorProcess>(variables);
        m_second->useExecutable(m_editor.executable());
        if (!m_second->start() || !m_editor.waitForSocket(60000, kProfile))
            return QStringLiteral("the second editor did not start");
        const QList<QStringList> setup {
            {"workspace", "--path", m_editor.path(QStringLiteral("ws"))},
            {"project-open", "Race"},
        };
        for (const QStringList &request : setup) {
            const EditorProcess::Outcome done = m_editor.runClient(request, {}, clientVariables(second));
            if (done.exitCode != 0)
                return QStringLiteral("the second editor's ") + request.join(QLatin1Char(' '))
                    + QStringLiteral(" failed: ") + done.standardOutput;
        }
        return {};
    }

    void runSideBySide()
    {
        QEventLoop loop;
        m_loop = &loop;
        m_pending = 2 + int(m_plan.outside.size());
        for (int line = 0; line < 2; ++line)
            sendNext(line);
        for (const OutsideWrite &write : m_plan.outside)
            QTimer::singleShot(write.delayMs, &loop, [this, write] {
                writeOutside(write);
                finishOne();
            });
        if (m_plan.second.kind == SecondEditor::Kind::person) {
            ++m_pending;
            QTimer::singleShot(m_plan.second.typedAtMs, &loop, [this] { selectForPerson(); });
        }
        if (m_pending > 0)
            loop.exec();
        m_loop = nullptr;
    }

    void finishOne()
    {
        if (--m_pending == 0 && m_loop)
            m_loop->quit();
    }

    // The next request of client `line`, and beside client 0's the second editor's client's, each
    // pair going out once both of the last pair have answered.
    void sendNext(int line)
    {
        if (m_next[line] >= m_plan.clients[line].size()) {
            finishOne();
            return;
        }
        const qsizetype n = m_next[line]++;
        m_awaited[line] = 1;
        send(line, first, m_plan.clients[line][n]);
        if (line == 0 && n < m_plan.second.requests.size()) {
            ++m_awaited[line];
            send(line, second, m_plan.second.requests[n]);
        }
    }

    void send(int line, Editor editor, const Request &request)
    {
        const quint64 sentAt = ++m_clock;
        const QString who
            = editor == first ? QStringLiteral("client %1").arg(line) : QStringLiteral("second client");
        note(QStringLiteral("%1 sends %2").arg(who, request.arguments.join(QLatin1Char(' '))));
        ask(editor, request.arguments,
            [this, line, editor, request, sentAt](bool confirmed, const QByteArray &reply) {
                noteReply(editor, request, confirmed, sentAt);
                if (!confirmed)
                    note(QStringLiteral("  because: ") + QString::fromUtf8(reply).trimmed());
                if (--m_awaited[line] == 0)
                    sendNext(line);
            });
    }

    // `vistrel cli` for `editor`, answered on the event loop.
    void ask(Editor editor, const QStringList &arguments, const Answered &answered)
    {
        auto *process = new QProcess;
        process->setProcessEnvironment(m_editor.environment(clientVariables(editor)));
        process->setWorkingDirectory(m_editor.path(QString()));
        QObject::connect(process, &QProcess::finished, process, [process, answered] {
            const bool confirmed = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
            // A refusal's sentence is on standard error: the log names why.
            answered(confirmed,
                     confirmed ? process->readAllStandardOutput() : process->readAllStandardError());
            process->deleteLater();
        });
        QTimer::singleShot(kClientTimeoutMs, process, [process] { process->kill(); });
        process->start(m_editor.executable(), QStringList {QStringLiteral("cli")} + arguments);
    }

    void noteReply(Editor editor, const Request &request, bool confirmed, quint64 sentAt)
    {
        const quint64 repliedAt = ++m_clock;
        note((confirmed ? QStringLiteral("confirmed ") : QStringLiteral("refused "))
             + request.arguments.join(QLatin1Char(' ')));
        if (!confirmed)
            return;
        if (request.kind == Request::Kind::marker)
            m_confirmed.append({request.marker, sentAt, repliedAt, editor});
        if (request.kind == Request::Kind::save || request.kind == Request::Kind::switchProject)
            m_lastSaveSent[editor] = std::max(m_lastSaveSent[editor], sentAt);
        if (request.kind == Request::Kind::switchProject)
            m_switches.append({sentAt, repliedAt, request.arguments.value(1) == QStringLiteral("Race")});
    }

    // The person's click on the text the typing switch then types over.
    void selectForPerson()
    {
        note(QStringLiteral("the person selects the text to type over"));
        ask(second, {QStringLiteral("select"), m_typedOver}, [this](bool confirmed, const QByteArray &reply) {
            if (!confirmed) {
                m_personFault = QStringLiteral("the person's text could not be selected: ") + reply;
                finishOne();
                return;
            }
            m_person.start();
            watchTyping();
        });
    }

    // The person's words are confirmed once the editor's timeline shows them, as its viewer does.
    void watchTyping()
    {
        ask(second, {QStringLiteral("timeline")}, [this](bool, const QByteArray &timeline) {
            if (timeline.contains(quoted(m_plan.second.typed))) {
                note(QStringLiteral("the typed words show"));
                const quint64 seenAt = ++m_clock;
                m_confirmed.append({m_plan.second.typed, seenAt, seenAt, second});
                m_person.start();
                if (m_plan.second.closesWindow)
                    watchClosing();
                else
                    finishOne();
            } else if (m_person.elapsed() > kTypingMs) {
                note(QStringLiteral("the typed words never showed"));
                finishOne();
            } else {
                watchTyping();
            }
        });
    }

    // A closed window has let the project go: for SIGKILL it counts as the second editor's save.
    void watchClosing()
    {
        ask(second, {QStringLiteral("status")}, [this](bool confirmed, const QByteArray &status) {
            if (confirmed && !showsRace(status)) {
                note(QStringLiteral("the person's window closed"));
                m_lastSaveSent[second] = ++m_clock;
                finishOne();
            } else if (m_person.elapsed() > kClosingMs) {
                note(QStringLiteral("the person's window kept the project"));
                finishOne();
            } else {
                watchClosing();
            }
        });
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
                else
                    takenByHalfWrite(before, bytes);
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
        for (const QString &marker : m_markers) {
            if (replaced.contains(quoted(marker)) && !basis.contains(quoted(marker)))
                m_overwritten.insert(marker);
        }
    }

    // A half-written file that nobody mended took out of the file what its half lacks. An editor
    // that never read the whole file before it (another editor's save) writes its own project over
    // the unreadable one, and the other editor's join then reads the texts it had saved as removed:
    // the two sides of a join cannot tell a text removed from one never seen. Those texts are the
    // outsider's loss.
    void takenByHalfWrite(const QByteArray &whole, const QByteArray &half)
    {
        for (const QString &marker : m_markers) {
            if (whole.contains(quoted(marker)) && !half.contains(quoted(marker)))
                m_overwritten.insert(marker);
        }
    }

    // Ends the editors of a race that could not go on, keeping what they said.
    void stopEarly()
    {
        stopKeeping(m_editor, "editor");
        if (m_second)
            stopKeeping(*m_second, "second editor");
    }

    void stopKeeping(EditorProcess &editor, const QByteArray &name)
    {
        const bool ended = !editor.running();
        const EditorProcess::Outcome stopped = editor.stop();
        m_editorOutput += name + " said:\n" + stopped.standardError;
        // Qt gives a crashed child's signal as its exit code.
        if (ended)
            m_editorOutput
                += name + " had ended with status or signal " + QByteArray::number(stopped.exitCode) + '\n';
    }

    // False when an editor had already ended on its own: nothing ends it, and it is a fault.
    bool end()
    {
        if (!m_editor.running() || (m_second && !m_second->running())) {
            stopEarly();
            return false;
        }
        readView(first);
        if (m_second)
            readView(second);
        const int signal = m_plan.killed ? SIGKILL : SIGTERM;
        note(m_plan.killed ? QStringLiteral("SIGKILL") : QStringLiteral("SIGTERM"));
        m_editor.signal(signal);
        if (m_second)
            m_second->signal(signal);
        collectEnd(m_editor, QStringLiteral("editor"));
        if (m_second)
            collectEnd(*m_second, QStringLiteral("second editor"));
        return true;
    }

    void collectEnd(EditorProcess &editor, const QString &name)
    {
        const EditorProcess::Outcome ended = editor.finish(60000);
        m_editorOutput += name.toUtf8() + " said:\n" + ended.standardError;
        if (const QString bad = badEnd(ended); !m_plan.killed && !bad.isEmpty())
            m_badEnds.append(QStringLiteral("the %1 %2").arg(name, bad));
    }

    // The texts `editor` confirmed that its timeline no longer shows, while it shows the race's
    // project (not the other one a switch opened, nor a closed window's untitled one).
    void readView(Editor editor)
    {
        if (!showsRace(
                m_editor.runClient({QStringLiteral("status")}, {}, clientVariables(editor)).standardOutput))
            return;
        const QByteArray timeline
            = m_editor.runClient({QStringLiteral("timeline")}, {}, clientVariables(editor)).standardOutput;
        for (const Confirmed &marker : m_confirmed) {
            if (marker.editor == editor && madeOnRace(marker) && !m_overwritten.contains(marker.marker)
                && !timeline.contains(quoted(marker.marker)))
                m_unseen.append(marker.marker);
        }
    }

    // Whether `marker` surely went to the race's project: no switch ran beside it, and the last one
    // before it, if any, opened the race's project. Only the first editor switches.
    bool madeOnRace(const Confirmed &marker) const
    {
        if (marker.editor == second)
            return true;
        const Switch *last = nullptr;
        for (const Switch &change : m_switches) {
            if (change.sentAt < marker.repliedAt && change.repliedAt > marker.sentAt)
                return false;
            if (change.repliedAt < marker.sentAt && (!last || change.repliedAt > last->repliedAt))
                last = &change;
        }
        return !last || last->toRace;
    }

    Outcome checked() const
    {
        Outcome outcome;
        outcome.confirmed = int(m_confirmed.size());
        outcome.overwritten
            = int(std::count_if(m_confirmed.begin(), m_confirmed.end(), [this](const Confirmed &marker) {
                  return m_overwritten.contains(marker.marker);
              }));
        outcome.unseen = m_unseen;
        outcome.badEnds = m_badEnds;
        outcome.broken = m_personFault;
        // The workspace's projects (their files and the versions kept aside) and the recovery
        // copies of both profiles; not the copies a Save As wrote, which are not the project.
        const QList<QByteArray> files = projectFiles(m_editor.path(QStringLiteral("ws/projects")))
            + projectFiles(m_editor.path(QStringLiteral("XDG_DATA_HOME/Vistrel/Recovery")));
        for (const Confirmed &marker : m_confirmed) {
            if ((m_plan.killed && marker.repliedAt > m_lastSaveSent[marker.editor])
                || m_overwritten.contains(marker.marker))
                continue;
            ++outcome.held;
            const bool found = std::any_of(files.begin(), files.end(), [&](const QByteArray &file) {
                return file.contains(quoted(marker.marker));
            });
            if (!found)
                outcome.lost.append(marker.marker);
        }
        return outcome;
    }

    const Plan &m_plan;
    const QString m_keepFailed;
    const QStringList m_markers;
    EditorProcess m_editor;
    // Under a profile of its own in m_editor's home; destroyed first.
    std::unique_ptr<EditorProcess> m_second;
    // The id of the text the person types over.
    QString m_typedOver;
    QElapsedTimer m_started;
    // Since the person's click, then since their words showed.
    QElapsedTimer m_person;
    QByteArray m_log;
    QByteArray m_editorOutput;
    QEventLoop *m_loop = nullptr;
    int m_pending = 0;
    qsizetype m_next[2] = {0, 0};
    // The answers each client line still waits for before its next request.
    int m_awaited[2] = {0, 0};
    quint64 m_clock = 0;
    quint64 m_lastSaveSent[2] = {0, 0};
    QList<Confirmed> m_confirmed;
    QList<Switch> m_switches;
    QSet<QString> m_overwritten;
    QStringList m_unseen;
    QStringList m_badEnds;
    QString m_personFault;
};

} // namespace

QString Outcome::faults() const
{
    QStringList lines;
    if (!broken.isEmpty())
        lines << QStringLiteral("broken: ") + broken;
    if (!lost.isEmpty())
        lines << QStringLiteral("lost from every file: ") + lost.join(QStringLiteral(", "));
    if (!unseen.isEmpty())
        lines << QStringLiteral("gone from the view of the editor that made them: ")
                + unseen.join(QStringLiteral(", "));
    lines << badEnds;
    return lines.join(QLatin1Char('\n'));
}

Outcome race(const Plan &plan, const QString &executable, const QString &keepFailed)
{
    return Race(plan, executable, keepFailed).run();
}

} // namespace Writers
