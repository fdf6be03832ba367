/*
 * Lets the user choose a track and a microphone, with a live input level, before a voiceover
 * starts. Choosing a microphone only writes voiceoverInputUID; the change signal then refills the
 * list, updates the note and restarts listening. Closing passes through done(), which stops the
 * monitor and either starts the recording or withdraws the prompt. The counter m_listening links
 * these paths: it marks earlier permission requests as outdated.
 */
#include "VoiceoverSheet.h"

#include "LevelMeter.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "kit/Spacing.h"
#include "kit/widgets/popups/PopUpList.h"
#include "kit/widgets/popups/PopUpRows.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "platform/process/Async.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "viewer/AudioInputs.h"
#include "viewer/InputMonitor.h"
#include "viewer/VoiceoverRecorder.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kNotConnected = QStringLiteral("Not connected");

// Filters a copy of the project's list, so the project keeps its locked tracks.
QList<Track> recordableTracks(const Project &project)
{
    QList<Track> tracks = project.audioTracks();
    tracks.removeIf([](const Track &track) { return track.isLocked; });
    return tracks;
}

} // namespace

VoiceoverSheet::VoiceoverSheet(AppState &state, QWidget *parent)
    : kit::SheetFrame(QStringLiteral("Record a voiceover"), parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("VoiceoverSheet"));
    setFixedWidth(400);
    QVBoxLayout *layout = content();
    layout->setSpacing(kit::Spacing::xlarge);
    layout->addWidget(form());
    m_note = kit::makeNote(QString(), kit::TextRole::subheadline);
    m_note->setObjectName(QStringLiteral("Note"));
    layout->addWidget(m_note);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *cancel = kit::makeButton(QStringLiteral("Cancel"), kit::ButtonRole::bordered);
    cancel->setObjectName(QStringLiteral("Cancel"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    QPushButton *record = kit::makeButton(QStringLiteral("Record"), kit::ButtonRole::prominent);
    record->setObjectName(QStringLiteral("Record"));
    connect(record, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(record);
    layout->addLayout(buttons);

    fillTracks();
    fillMicrophones();
    showNote();
    connect(&recordingState(state).voiceoverInputUID, &ObservedSignals::changed, this, [this] {
        fillMicrophones();
        showNote();
        listen();
    });
    connect(&inputMonitor(state).level, &ObservedSignals::changed, this, &VoiceoverSheet::showLevel);
    connect(&inputMonitor(state).isRunning, &ObservedSignals::changed, this, &VoiceoverSheet::showLevel);
    showLevel();
    listen();
}

VoiceoverSheet::~VoiceoverSheet()
{
    // Also covers a sheet that is destroyed without passing through done().
    inputMonitor(m_state).stop();
}

QWidget *VoiceoverSheet::form()
{
    auto *form = new QWidget;
    auto *layout = new QFormLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tracks = new kit::PopUpList;
    m_tracks->setObjectName(QStringLiteral("RecordTo"));
    layout->addRow(QStringLiteral("Record to"), m_tracks);
    m_microphones = new kit::PopUpList;
    m_microphones->setObjectName(QStringLiteral("Microphone"));
    // The activated signal comes from a user's choice, not from setCurrentIndex(), so refilling
    // the list does not write the choice back.
    connect(m_microphones, &QComboBox::activated, this, [this](int index) {
        recordingState(m_state).voiceoverInputUID.set(m_microphones->itemData(index).toString());
    });
    layout->addRow(QStringLiteral("Microphone"), m_microphones);
    auto *level = new QWidget;
    auto *levelRow = new QHBoxLayout(level);
    levelRow->setContentsMargins(0, 0, 0, 0);
    levelRow->setSpacing(kit::Spacing::medium);
    m_meter = new LevelMeter(140, 6);
    m_signal = kit::makeLabel(QString(), kit::TextRole::caption, kit::Colour::textTertiary);
    m_signal->setObjectName(QStringLiteral("Signal"));
    levelRow->addWidget(m_meter);
    levelRow->addWidget(m_signal);
    levelRow->addStretch(1);
    layout->addRow(QStringLiteral("Level"), level);
    return form;
}

// The active track when it can take the take, else the first that can, else a new track.
void VoiceoverSheet::fillTracks()
{
    const QList<Track> tracks = recordableTracks(documentState(m_state).project());
    for (const Track &track : tracks)
        m_tracks->addItem(track.name, track.id);
    // The invalid QVariant marks this row, and target() turns it into no track id.
    m_tracks->addItem(QStringLiteral("New audio track"), QVariant());
    const std::optional<QUuid> active = selectionState(m_state).activeTrack();
    // The lookup gives -1 when the active track is not in the list, for instance because it is
    // locked. Index 0 is then the first recordable track, or the new-track row if there is none.
    const int activeIndex = active ? m_tracks->findData(*active) : -1;
    m_tracks->setCurrentIndex(activeIndex >= 0 ? activeIndex : 0);
}

void VoiceoverSheet::fillMicrophones()
{
    m_microphones->clear();
    m_microphones->addItem(QStringLiteral("System default"), QString());
    // The system default is whichever input the system picks; its row names it.
    if (const std::optional<AudioInputDevice> fallback = AudioInputs::defaultDevice())
        m_microphones->setItemData(0, fallback->name, kit::popUpSubtitleRole);
    for (const AudioInputDevice &device : recordingState(m_state).audioInputs())
        m_microphones->addItem(device.name, device.uid);
    // A chosen device that is absent keeps a row of its own, so the list goes on showing the
    // stored choice instead of appearing to switch to the system default.
    if (chosenMissing())
        m_microphones->addItem(kNotConnected, recordingState(m_state).voiceoverInputUID());
    m_microphones->setCurrentIndex(
        std::max(0, m_microphones->findData(recordingState(m_state).voiceoverInputUID())));
}

bool VoiceoverSheet::chosenMissing() const
{
    // An empty uid names no particular device, so it cannot be missing.
    const QString &uid = recordingState(m_state).voiceoverInputUID();
    return !uid.isEmpty()
        && std::ranges::none_of(recordingState(m_state).audioInputs(),
                                [&](const AudioInputDevice &device) { return device.uid == uid; });
}

std::optional<QUuid> VoiceoverSheet::target() const
{
    const QVariant id = m_tracks->currentData();
    return id.isValid() ? std::optional(id.toUuid()) : std::nullopt;
}

void VoiceoverSheet::listen()
{
    // Each call takes a new number. If the microphone changes while request 1 waits, request 2
    // raises m_listening to 2, and the answer to request 1 then starts nothing.
    const quint64 attempt = ++m_listening;
    QPointer<VoiceoverSheet> self(this);
    // The values are passed as parameters because a coroutine keeps its parameters in its own
    // frame, whereas a lambda's captures would go with the temporary lambda at the first
    // suspension. The QPointer becomes null if the sheet is destroyed during the wait; the state
    // is held by reference and has to outlive the request.
    Async::detach([](QPointer<VoiceoverSheet> sheet, AppState &state, quint64 attempt) -> QCoro::Task<> {
        const bool granted = co_await voiceoverRecorder(state).requestPermission();
        if (granted && sheet && sheet->m_listening == attempt)
            inputMonitor(state).start(recordingState(state).voiceoverInputUID());
    }(self, m_state, attempt));
}

void VoiceoverSheet::showLevel()
{
    const InputMonitor &monitor = inputMonitor(m_state);
    m_meter->setLevel(monitor.level());
    m_signal->setText(monitor.isRunning() ? QStringLiteral("Say something") : QStringLiteral("No signal"));
}

void VoiceoverSheet::showNote()
{
    if (chosenMissing()) {
        m_note->setText(
            QStringLiteral("That microphone is not connected; the system default records instead."));
        // The same label serves both notes, so each branch sets the tone as well as the text.
        kit::setTone(*m_note, kit::Colour::warning);
        return;
    }
    m_note->setText(QStringLiteral("Recording starts after a 3-second count and runs until you stop it."));
    kit::setTone(*m_note, kit::Colour::textSecondary);
}

// Record and Cancel (and Escape) end here: the monitor stops whatever closed the sheet.
void VoiceoverSheet::done(int result)
{
    // Raised before the stop, so that a permission answer still on its way cannot start the
    // monitor again after the sheet has closed.
    ++m_listening;
    // The monitor stops before startRecording() is called.
    inputMonitor(m_state).stop();
    // The target is read while the track list still exists. Only the other way out clears
    // recordPrompt here.
    if (result == QDialog::Accepted)
        startRecording(m_state, target());
    else
        recordingState(m_state).recordPrompt.set(false);
    QDialog::done(result);
}
