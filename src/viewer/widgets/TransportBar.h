#pragma once

// The strip of playback and editing controls between the viewer and the timeline: go to start,
// previous frame, play or pause, next frame, go to end; the playhead's timecode over the
// programme's length; split and delete; the count-in or the running take with its level and Stop;
// the import indicator; and the timeline zoom on a logarithmic slider with zoom to fit.
//
// It keeps no state: it draws the editor state's fields again whenever one of them changes (the
// length from the tracks' ends, which each track keeps for the clip chunks an edit left alone),
// and every control calls one editor-state command or the player. Keys named in the tooltips belong
// to the menus. Main thread.

#include <QWidget>

class AppState;
struct ImportState;
class LevelMeter;
class Preview;
class QLabel;
class QSlider;
struct RecordingState;
class TransportButton;

class TransportBar : public QWidget
{
public:
    // The slider's steps between the ends of the zoom, equal zoom factors apart.
    static constexpr int zoomSteps = 1000;

    explicit TransportBar(AppState &state, QWidget *parent = nullptr);

    // The zoom a slider position stands for, bounded to the timeline's limits.
    static double zoomAt(int step);
    static int stepOf(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void build();
    QWidget *transportGroup();
    QWidget *recordingRow();
    QWidget *zoomGroup();
    void refresh();
    // The latest end of a clip on a video or an audio track.
    double programmeLength() const;
    // The playhead's timecode alone, for every tick of playback.
    void showTime();
    void playOrPause();
    void stepFrame(double by);

    AppState &m_state;
    // The state's parts it shows, looked up once: they live as long as the state.
    Preview &m_preview;
    RecordingState &m_take;
    ImportState &m_imports;
    TransportButton *m_play = nullptr;
    QLabel *m_timecode = nullptr;
    QString m_lengthText;
    TransportButton *m_split = nullptr;
    TransportButton *m_delete = nullptr;
    QLabel *m_countdown = nullptr;
    QWidget *m_recording = nullptr;
    QLabel *m_recordingText = nullptr;
    LevelMeter *m_meter = nullptr;
    QWidget *m_importSpinner = nullptr;
    QLabel *m_importText = nullptr;
    QSlider *m_zoom = nullptr;
};
