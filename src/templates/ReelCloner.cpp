/*
 * Runs at most one clone at a time and publishes its link, stage, log and error. Each clone gets a
 * number from m_generation, and cancel raises that number, so whatever an older clone still
 * reports no longer matches and is dropped. The pipeline does the work; body turns its result into
 * state, and clone clears the running mark at the end.
 */
#include "ReelCloner.h"

#include "TemplateUnits.h"

#include "ReelClonePipeline.h"
#include "ReelDownloader.h"

#include <QCoreApplication>
#include <QPointer>

using namespace Qt::StringLiterals;

ReelCloner::ReelCloner(QObject *parent)
    : QObject(parent)
{
}

ReelCloner::~ReelCloner()
{
    if (m_running)
        m_running->stop.request_stop();
    m_children.end();
}

std::optional<ReelCloner::Stage> ReelCloner::stageFromRaw(int raw)
{
    // Relies on idle being the first stage and done the last; stageName likewise needs its names
    // in the order of the enum.
    if (raw < int(Stage::idle) || raw > int(Stage::done))
        return std::nullopt;
    return Stage(raw);
}

QString ReelCloner::stageName(Stage stage)
{
    static const QString names[]
        = {u"idle"_s, u"downloading"_s, u"analyzing"_s, u"drafting"_s, u"creating"_s, u"done"_s};
    return names[int(stage)];
}

QCoro::Task<std::optional<QUrl>> ReelCloner::clone(QString link, std::optional<QString> name, AppState &state)
{
    // A refused call changes only the error; link, log and stage stay those of the running clone.
    if (m_running) {
        error.set(u"A reel is already being cloned."_s);
        co_return std::nullopt;
    }
    const qint64 number = ++m_generation;
    this->link.set(link);
    log.set({});
    error.set(std::nullopt);
    stage.set(Stage::downloading);
    m_running = Running {number, {}};
    emit runningChanged();
    const QPointer<ReelCloner> self(this);
    std::optional<QUrl> made
        = co_await body(number, std::move(link), std::move(name), state, m_running->stop.get_token());
    // The pointer is tested first, because the cloner may be gone after the await. The number
    // protects a newer run: clone 1 is cancelled, which makes it 2, the next clone gets 3, and
    // when clone 1 ends it must not reset clone 3.
    if (self && m_generation == number) {
        m_running.reset();
        emit runningChanged();
    }
    co_return made;
}

void ReelCloner::cancel()
{
    ++m_generation;
    const bool wasRunning = m_running.has_value();
    if (m_running) {
        m_running->stop.request_stop();
        m_running.reset();
    }
    stage.set(Stage::idle);
    error.set(std::nullopt);
    log.set({});
    if (wasRunning)
        emit runningChanged();
}

void ReelCloner::note(qint64 generation, const QString &line)
{
    if (generation == m_generation)
        log.update([&line](QStringList &lines) { lines.append(line); });
}

void ReelCloner::advance(qint64 generation, Stage next)
{
    if (generation == m_generation)
        stage.set(next);
}

std::function<void(const QString &line)> ReelCloner::remoteNote(qint64 generation)
{
    // The application object is the context: it lives on the main thread for as long as any
    // clone, while the cloner may be gone by the time the line arrives.
    return [self = QPointer<ReelCloner>(this), generation](const QString &line) {
        // Queued, so the line is added on the main thread, and both the pointer and the number are
        // checked there when it arrives.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, generation, line] {
                if (self)
                    self->note(generation, line);
            },
            Qt::QueuedConnection);
    };
}

QCoro::Task<std::optional<QUrl>> ReelCloner::body(qint64 generation, QString link,
                                                  std::optional<QString> name, AppState &state,
                                                  std::stop_token stop)
{
    const QPointer<ReelCloner> self(this);
    const Result<QUrl> made
        = co_await ReelClonePipeline::run(*this, generation, std::move(link), std::move(name), state, stop);
    if (made) {
        // A refusal of another clone meanwhile is no failure of this one.
        if (self && generation == m_generation) {
            // Clears the message that a refused second call may have left.
            error.set(std::nullopt);
            stage.set(Stage::done);
        }
        co_return made.value();
    }
    // A cancelled clone ends silently, without an error for the user.
    if (!self || stop.stop_requested() || ReelDownloader::isCancelled(made.error()))
        co_return std::nullopt;
    if (generation == m_generation) {
        error.set(made.error().message);
        note(generation, made.error().message);
    }
    co_return std::nullopt;
}

ReelCloner &cloner(const AppState &state)
{
    return templateUnits(state).cloner;
}
