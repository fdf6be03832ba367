#pragma once

// The form before a voiceover: the audio track that receives the take (an unlocked audio track,
// or a new one), the microphone (the default, each connected input, or "Not connected" for a
// stored input that is gone), and a live level to check that the microphone hears something.
// Record hands over to startRecording(); Cancel, like Escape, closes it.
//
// While it is open it listens: after the microphone permission is granted it runs the editor's
// input monitor on the chosen input, again whenever another is picked, and stops it when it
// closes. The editor's input list is read when the sheet opens (toggleRecording). Main thread.

#include "kit/widgets/SheetFrame.h"

#include <QUuid>

#include <optional>

class AppState;
class LevelMeter;
class QComboBox;
class QLabel;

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
    QComboBox *m_tracks = nullptr;
    QComboBox *m_microphones = nullptr;
    LevelMeter *m_meter = nullptr;
    QLabel *m_signal = nullptr;
    QLabel *m_note = nullptr;
    // Raised by every listen(), so an older permission answer starts nothing.
    quint64 m_listening = 0;
};
