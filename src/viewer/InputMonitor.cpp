/*
 * Passes each captured buffer's peak from the capture thread to the main thread, where push()
 * folds it into the observed level.
 */
#include "InputMonitor.h"

#include "InputPeakBinner.h"
#include "platform/sound/SoundInputs.h"

#include <QPointer>

float smoothedLevel(float level, float peak)
{
    // A level of 0.8 with a peak of 0.2 falls to 0.03 + 0.68 = 0.71.
    return level < peak ? peak : peak * 0.15f + level * 0.85f;
}

InputMonitor::InputMonitor() = default;

InputMonitor::~InputMonitor()
{
    stop();
}

void InputMonitor::start(const QString &deviceUID)
{
    stop();
    std::unique_ptr<SoundInput> input = SoundInputs::open(deviceUID);
    if (!input)
        return;
    m_mainThread = std::make_unique<QObject>();
    QObject *context = m_mainThread.get();
    const Result<void> started = input->start(
        [this, context](const SoundInputBuffer &buffer) {
            QMetaObject::invokeMethod(
                context, [this, peak = peakOf(buffer)] { push(peak); }, Qt::QueuedConnection);
        },
        [] {});
    if (!started) {
        m_mainThread.reset();
        return;
    }
    m_input = std::move(input);
    isRunning.set(true);
}

void InputMonitor::stop()
{
    if (!m_input)
        return;
    // The input stops before its callback's context object goes; destroying that object discards
    // peaks still queued, so none raises the level after its reset.
    m_input->stop();
    m_input.reset();
    m_mainThread.reset();
    isRunning.set(false);
    level.set(0.0f);
}

void InputMonitor::push(float peak)
{
    level.set(smoothedLevel(level(), peak));
}
