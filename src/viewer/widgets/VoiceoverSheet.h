#pragma once

// The form before a voiceover: the audio track that receives the take (an unlocked audio track,
// or a new one), the microphone (the default, named by the input it stands for, each connected
// input, or "Not connected" for a stored input that is gone), both as the kit's pop-up lists, and
// a live level to check that the microphone hears something.
// Record hands over to startRecording(); Cancel, like Escape, closes it.
//
// While it is open it listens: after the microphone permission is granted it runs the editor's
// input monitor on the chosen input, again whenever another is picked, and stops it when it
// closes. The editor's input list is read afresh as the sheet opens (RecordingState.h). Main thread.

#include "kit/widgets/sheets/SheetFrame.h"

#include <QUuid>

#include <optional>

class AppState;
class LevelMeter;
class QLabel;

namespace kit {
class PopUpList;
}

class VoiceoverSheet : public kit::SheetFrame
{
public:
    explicit VoiceoverSheet(AppState &state, QWidget *parent = nullptr);
    ~VoiceoverSheet() override;

    // The chosen target track; none stands for a new audio track.
    std::optional<QUuid> target() const;

protected:
    void done(int result) override;

private:
    QWidget *form();
    void fillTracks();
    void fillMicrophones();
    bool chosenMissing() const;
    void listen();
    void showLevel();
    void showNote();

    AppState &m_state;
    kit::PopUpList *m_tracks = nullptr;
    kit::PopUpList *m_microphones = nullptr;
    LevelMeter *m_meter = nullptr;
    QLabel *m_signal = nullptr;
    QLabel *m_note = nullptr;
    // Raised by every listen(), so an older permission answer starts nothing.
    quint64 m_listening = 0;
};
