/*
 * Lays out the strip once and afterwards only updates it from the editor state. The constructor
 * builds the widgets, then connects the observed fields to refresh(), which reads all the
 * displayed values again whichever field changed. The playback time is connected to showTime()
 * instead, which reuses the length text that refresh() prepared. Clicks call commands or the
 * player, and the zoom slider writes the timeline's zoom, which comes back through the same
 * refresh.
 */
#include "TransportBar.h"

#include "LevelMeter.h"
#include "TransportButton.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ImportState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/SelectionState.h"
#include "editor/state/TimelineViewState.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/widgets/Divider.h"
#include "kit/widgets/controls/Spinner.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "media/Preview.h"
#include "media/clips/ClipCommands.h"
#include "model/text/TimeFormat.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "viewer/PlayerController.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFrameStep = 1.0 / 30;

QLabel *label(const QString &name, kit::Weight weight, kit::Colour tone)
{
    QLabel *text = kit::makeLabel(QString(), kit::TextRole::callout, weight, tone);
    text->setObjectName(name);
    return text;
}

// Constructing the layout with its owner installs it there, so the owner must not have a layout
// yet. Widgets added later become the owner's children, which is why they are created without a
// parent.
QHBoxLayout *row(QWidget *owner, int spacing)
{
    auto *layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    layout->setAlignment(Qt::AlignVCenter);
    return layout;
}

// The red dot of a running take.
class RecordingDot : public QWidget
{
public:
    RecordingDot() { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kit::colour(kit::Colour::destructive));
        painter.drawEllipse(rect());
    }
};

} // namespace

TransportBar::TransportBar(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_preview(preview(state))
    , m_take(recordingState(state))
    , m_imports(importState(state))
{
    setObjectName(QStringLiteral("TransportBar"));
    setFixedHeight(44);
    // The widgets must exist before the first refresh(), which dereferences the member pointers
    // that build() and its group methods fill.
    build();
    const QList<ObservedSignals *> shown {&documentState(state).project, &selectionState(state).selection,
                                          &m_preview.isPlaying,          &m_take.countdown,
                                          &m_take.recordingStart,        &m_take.recordingLevel,
                                          &m_take.recordingDeviceName,   &m_imports.importsInFlight,
                                          &timelineViewState(state).zoom};
    for (ObservedSignals *field : shown)
        connect(field, &ObservedSignals::changed, this, &TransportBar::refresh);
    // The time stays out of the list above because it changes throughout playback: a tick then
    // rewrites one label instead of measuring the tracks and updating every control.
    connect(&m_preview.currentTime, &ObservedSignals::changed, this, &TransportBar::showTime);
    refresh();
}

// Interpolates the exponent rather than the zoom, so equal slider distances multiply the zoom by
// equal factors. If the limits were 1 and 16, step 500 of 1000 would give exponent 2 and a zoom of
// 4. The clamp catches rounding at the ends as well as steps outside the range.
double TransportBar::zoomAt(int step)
{
    const double low = std::log2(TimelineViewState::minZoom);
    const double high = std::log2(TimelineViewState::maxZoom);
    const double exponent = low + (high - low) * step / zoomSteps;
    return std::clamp(std::exp2(exponent), TimelineViewState::minZoom, TimelineViewState::maxZoom);
}

// The inverse of zoomAt(), rounded to the nearest step: with limits of 1 and 16, a zoom of 2 has
// exponent 1 of 4 and gives step 250. Clamping first keeps the result between 0 and zoomSteps. A
// zoom between two steps does not survive the round trip exactly, which matters in refresh().
int TransportBar::stepOf(double zoom)
{
    const double low = std::log2(TimelineViewState::minZoom);
    const double high = std::log2(TimelineViewState::maxZoom);
    const double bounded = std::clamp(zoom, TimelineViewState::minZoom, TimelineViewState::maxZoom);
    return int(std::lround((std::log2(bounded) - low) / (high - low) * zoomSteps));
}

void TransportBar::build()
{
    QHBoxLayout *layout = row(this, 14);
    layout->setContentsMargins(14, 0, 14, 0);
    layout->addWidget(transportGroup());
    m_timecode = label(QStringLiteral("Timecode"), kit::Weight::medium, kit::Colour::textSecondary);
    // Digits of equal width in a label of fixed width keep the controls to the right from shifting
    // while the time runs.
    m_timecode->setFont(kit::monoDigits(kit::TextRole::callout, kit::Weight::medium));
    m_timecode->setFixedWidth(130);
    layout->addWidget(m_timecode);
    layout->addWidget(new kit::Divider(Qt::Vertical, 18));
    m_split = new TransportButton(
        QStringLiteral("Split"), QStringLiteral("scissors"),
        QStringLiteral("Split at Playhead (S or Ctrl+B) — selected clip, else the active track"));
    // The command's result goes straight to showRefusal(), so the bar itself does not decide
    // whether a split was possible.
    connect(m_split, &QToolButton::clicked, this, [this] { showRefusal(m_state, splitAtPlayhead(m_state)); });
    m_delete = new TransportButton(QStringLiteral("Delete"), QStringLiteral("trash"),
                                   QStringLiteral("Delete Selection (Backspace)"));
    connect(m_delete, &QToolButton::clicked, this,
            [this] { showRefusal(m_state, deleteSelection(m_state)); });
    layout->addWidget(m_split);
    layout->addWidget(m_delete);
    // The stretch takes the free width, so what follows sits at the right edge. Hidden widgets
    // take no room in a layout, so the count-in, the take and the import indicator close up when
    // they are not shown.
    layout->addStretch(1);
    m_countdown = label(QStringLiteral("Countdown"), kit::Weight::semibold, kit::Colour::destructive);
    layout->addWidget(m_countdown);
    layout->addWidget(recordingRow());
    m_importSpinner = new Spinner;
    m_importSpinner->setObjectName(QStringLiteral("ImportSpinner"));
    m_importText = label(QStringLiteral("ImportText"), kit::Weight::regular, kit::Colour::textSecondary);
    m_importText->setText(QStringLiteral("Importing…"));
    layout->addWidget(m_importSpinner);
    layout->addWidget(m_importText);
    layout->addWidget(zoomGroup());
}

QWidget *TransportBar::transportGroup()
{
    auto *group = new QWidget;
    QHBoxLayout *layout = row(group, 4);
    // The helper returns the button so that play/pause can be kept for later symbol changes. Help
    // texts are read as UTF-8 because some contain arrows, while names and symbols are plain
    // Latin-1. The helper captures locals by reference and is used only in this method; the
    // actions, which outlive it, capture just the bar.
    auto add = [&](const char *name, const char *symbol, const char *help, auto action) {
        auto *button = new TransportButton(QString::fromLatin1(name), QString::fromLatin1(symbol),
                                           QString::fromUtf8(help));
        connect(button, &QToolButton::clicked, this, action);
        layout->addWidget(button);
        return button;
    };
    add("GoToStart", "backward.end.fill", "Go to Start (Home)", [this] { m_preview.seek(0); });
    add("PreviousFrame", "backward.frame.fill", "Previous Frame (←)", [this] { stepFrame(-kFrameStep); });
    m_play = add("PlayPause", "play.fill", "Play / Pause (Space)", [this] { playOrPause(); });
    // Replaces the square size that the TransportButton constructor fixed.
    m_play->setFixedSize(34, 28);
    // The play button stands out from its neighbours on a fill of its own.
    m_play->setAutoRaise(false);
    kit::setButtonRole(*m_play, kit::ButtonRole::bordered);
    add("NextFrame", "forward.frame.fill", "Next Frame (→)", [this] { stepFrame(kFrameStep); });
    // The length is worked out at the click, so edits made since the bar was built count.
    add("GoToEnd", "forward.end.fill", "Go to End (End)", [this] { m_preview.seek(programmeLength()); });
    return group;
}

QWidget *TransportBar::recordingRow()
{
    m_recording = new QWidget;
    m_recording->setObjectName(QStringLiteral("RecordingRow"));
    QHBoxLayout *layout = row(m_recording, 8);
    layout->addWidget(new RecordingDot);
    m_recordingText = label(QStringLiteral("RecordingText"), kit::Weight::semibold, kit::Colour::destructive);
    layout->addWidget(m_recordingText);
    m_meter = new LevelMeter(72, 6);
    layout->addWidget(m_meter);
    auto *stop = new TransportButton(QStringLiteral("StopRecording"), QStringLiteral("stop.fill"),
                                     QStringLiteral("Stop recording (Ctrl+R)"));
    stop->setText(QStringLiteral("Stop"));
    stop->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::semibold));
    stop->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    stop->setIconSize(QSize(11, 11));
    // A TransportButton starts as a fixed square. Freeing the width between 0 and Qt's maximum
    // makes room for the text beside the icon, while equal minimum and maximum heights keep the
    // height fixed.
    stop->setMinimumSize(0, kit::Spacing::controlHeight);
    stop->setMaximumSize(QWIDGETSIZE_MAX, kit::Spacing::controlHeight);
    stop->setAutoRaise(false);
    kit::setButtonRole(*stop, kit::ButtonRole::stop);
    connect(stop, &QToolButton::clicked, this, [this] { toggleRecording(m_state); });
    layout->addWidget(stop);
    return m_recording;
}

QWidget *TransportBar::zoomGroup()
{
    auto *group = new QWidget;
    QHBoxLayout *layout = row(group, 6);
    // The magnifying glasses at the slider's ends are disabled buttons used as pictures: they take
    // no clicks and have neither name nor tooltip.
    auto decoration = [](const char *symbol) {
        auto *button = new TransportButton(QString(), QString::fromLatin1(symbol), QString());
        button->setEnabled(false);
        button->setFixedSize(16, 28);
        button->setIconSize(QSize(11, 11));
        return button;
    };
    layout->addWidget(decoration("minus.magnifyingglass"));
    m_zoom = new QSlider(Qt::Horizontal);
    m_zoom->setObjectName(QStringLiteral("ZoomSlider"));
    m_zoom->setRange(0, zoomSteps);
    m_zoom->setFixedWidth(110);
    // This runs for each change of the slider's value, including one set from code, which is why
    // refresh() blocks the slider's signals.
    connect(m_zoom, &QSlider::valueChanged, this,
            [this](int step) { timelineViewState(m_state).zoom.set(zoomAt(step)); });
    layout->addWidget(m_zoom);
    layout->addWidget(decoration("plus.magnifyingglass"));
    auto *fit
        = new TransportButton(QStringLiteral("ZoomToFit"), QStringLiteral("arrow.left.and.right.square"),
                              QStringLiteral("Zoom to Fit (Shift+Z)"));
    connect(fit, &QToolButton::clicked, this, [this] {
        // The request is a counter, so a second click in a row still gives a new value, which a
        // flag already set to true would not.
        timelineViewState(m_state).fitRequest.set(timelineViewState(m_state).fitRequest() + 1);
    });
    layout->addWidget(fit);
    return group;
}

void TransportBar::refresh()
{
    const Project &project = documentState(m_state).project();
    // The length text has to be rebuilt before showTime(), which appends it to the current time.
    m_lengthText = QStringLiteral(" / ") + TimeFormat::timecode(programmeLength(), true);
    showTime();
    m_play->setSymbol(m_preview.isPlaying() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
    m_split->setEnabled(project.hasClips());
    m_delete->setEnabled(selectionState(m_state).selection().has_value());
    const std::optional<qint64> countdown = m_take.countdown();
    m_countdown->setVisible(countdown.has_value());
    if (countdown)
        m_countdown->setText(QStringLiteral("Recording in %1…").arg(*countdown));
    // A count-in takes precedence: while it has a value the recording row stays hidden, even if a
    // recording start is set.
    m_recording->setVisible(!countdown && m_take.recordingStart());
    m_recordingText->setText(QStringLiteral("Recording with ") + m_take.recordingDeviceName());
    m_meter->setLevel(m_take.recordingLevel());
    const bool importing = m_imports.importsInFlight() > 0;
    m_importSpinner->setVisible(importing);
    m_importText->setVisible(importing);
    // Without the blocker, setValue() would emit valueChanged and write zoomAt(step) back,
    // replacing the exact zoom with the one rounded to a slider step. The blocker holds to the end
    // of the method.
    const QSignalBlocker quiet(m_zoom);
    m_zoom->setValue(stepOf(timelineViewState(m_state).zoom()));
}

// The longer of the two kinds of track decides: video ending at 12 s and audio at 15.5 s give
// 15.5. Both the displayed length and Go to End use it.
double TransportBar::programmeLength() const
{
    const Project &project = documentState(m_state).project();
    return std::max(project.videoDuration(), project.audioDuration());
}

void TransportBar::showTime()
{
    m_timecode->setText(TimeFormat::timecode(m_preview.currentTime(), true) + m_lengthText);
}

void TransportBar::playOrPause()
{
    PlayerController &player = m_preview.player;
    // The player counts as stopped only when its rate is 0 and no free run has started. A free run
    // at rate 0 therefore goes to the lines below, and the button ends it instead of starting
    // playback.
    if (player.rate() == 0 && !player.freeRunStart()) {
        player.play(false, false);
        return;
    }
    player.stopFreeRun();
    player.pause();
}

void TransportBar::stepFrame(double by)
{
    // Steps from the player's own time, not from the observed m_preview.currentTime that the
    // timecode shows.
    m_preview.seek(m_preview.player.currentTime() + by);
}

void TransportBar::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), kit::colour(kit::Colour::panel));
}
