/*
 * Builds the buttons of the project window's toolbar and keeps them in step with the editor state.
 * itemButton makes a plain button from an Item, and showItem gives it title, icon and colours.
 * Where a button depends on editor fields, follow runs an update function at once and again on
 * each change signal of those fields. The lambdas hold the AppState by reference, so it must
 * outlive the toolbar. addToolbarItems puts the items together, and the order of its calls is the
 * order on screen.
 */
#include "app/widgets/window/ToolbarItems.h"

#include "app/widgets/window/HostedViews.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "export/ExportCommands.h"
#include "kit/Icons.h"
#include "kit/widgets/controls/Spinner.h"
#include "kit/widgets/text/Labels.h"
#include "media/ImportCommands.h"
#include "media/clips/AddText.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleCommands.h"
#include "subtitles/SubtitleState.h"
#include "texts/TextCommands.h"
#include "workspace/state/WorkspaceState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

#include <functional>

namespace {

constexpr int iconPoints = 16;
constexpr int statusWidth = 160;

struct Item
{
    const char *name;
    const char *title;
    const char *symbol;
    const char *help;
};

// The title and symbol in `colour` while enabled; disabled, both take the palette's dimmed text.
void showItem(QToolButton &button, const QString &title, QStringView symbol, const QColor &colour)
{
    // Safe to call repeatedly on one button: title, palette and icon are all replaced, so nothing
    // from an earlier look remains.
    button.setText(title);
    QPalette palette = button.palette();
    // Read from the Disabled group, which the loop below leaves alone, so the dimmed colour stays
    // the same however often the enabled colour changes.
    const QColor dimmed = palette.color(QPalette::Disabled, QPalette::ButtonText);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::ButtonText, colour);
    button.setPalette(palette);
    // The pixmaps are drawn for the button's pixel ratio at the time of this call.
    QIcon icon(kit::Icons::pixmap(symbol, iconPoints, colour, button.devicePixelRatioF()));
    // Without a pixmap of its own for the disabled mode, QIcon would derive one from the normal
    // pixmap, and it might not match the dimmed title.
    icon.addPixmap(kit::Icons::pixmap(symbol, iconPoints, dimmed, button.devicePixelRatioF()),
                   QIcon::Disabled);
    button.setIcon(icon);
}

QToolButton *itemButton(const Item &item, std::function<void()> action)
{
    // Made without a parent; the toolbar or stack that it is added to takes ownership.
    auto *button = new QToolButton;
    button->setObjectName(QLatin1String(item.name));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // A click must not take the keyboard focus from the widget being worked in.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(QString::fromUtf8(item.help));
    showItem(*button, QString::fromUtf8(item.title), QString::fromLatin1(item.symbol),
             button->palette().color(QPalette::ButtonText));
    // The button is also the context object, so the connection ends with it.
    QObject::connect(button, &QToolButton::clicked, button, std::move(action));
    return button;
}

// Runs `follow` now and after every change of the fields, for as long as `context` lives.
void follow(QObject *context, std::initializer_list<ObservedSignals *> fields,
            const std::function<void()> &content)
{
    // The first run sets the starting look, since the signals only report later changes. Each
    // connection then keeps its own copy of the function, so captured pointers must stay valid as
    // long as the context does; callers capture the context itself or widgets that live beside it.
    content();
    for (ObservedSignals *field : fields)
        QObject::connect(field, &ObservedSignals::changed, context, content);
}

QToolButton *voiceoverButton(AppState &state)
{
    auto *button = itemButton({"VoiceoverToolbarButton", "Voiceover", "mic.fill",
                               "Record a voiceover from the playhead after a 3-second count (Ctrl+R)"},
                              [&state] { toggleRecording(state); });
    // Taken before the first showItem in red can overwrite it. Read inside the lambda, it would
    // give the red of the "Stop" look, and the button would never get its normal colour back.
    const QColor primary = button->palette().color(QPalette::ButtonText);
    // Both fields are watched and both are read on either change, so the button goes on saying
    // "Stop" when the countdown gives way to the recording, provided one of the two is set at each
    // signal.
    follow(button, {&recordingState(state).recordingStart, &recordingState(state).countdown},
           [button, primary, &state] {
               if (recordingState(state).recordingStart() || recordingState(state).countdown())
                   showItem(*button, QStringLiteral("Stop"), u"stop.circle.fill",
                            kit::colour(kit::Colour::destructive));
               else
                   showItem(*button, QStringLiteral("Voiceover"), u"mic.fill", primary);
           });
    return button;
}

QWidget *transcriptionProgress(AppState &state)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("TranscriptionProgress"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(6);
    layout->addWidget(new Spinner);
    auto *status
        = kit::makeLabel({}, kit::TextRole::subheadline, kit::Weight::regular, kit::Colour::textSecondary);
    status->setObjectName(QStringLiteral("TranscriptionStatus"));
    // A fixed width, together with the elided text below, keeps the toolbar from shifting as
    // status messages of different length come in.
    status->setFixedWidth(statusWidth);
    layout->addWidget(status);
    follow(status, {&subtitleState(state).transcriptionStatus}, [status, &state] {
        const QString text
            = subtitleState(state).transcriptionStatus().value_or(QStringLiteral("Transcribing…"));
        // Elided by the label's own font metrics, so the cut matches what the label draws: a
        // longer text ends in "…" within statusWidth.
        status->setText(status->fontMetrics().elidedText(text, Qt::ElideRight, statusWidth));
    });
    return row;
}

QWidget *subtitlesSlot(AppState &state)
{
    // Both pages exist from the start and the stack switches between them, so the slot keeps its
    // place among the toolbar's items.
    auto *slot = new QStackedWidget;
    slot->setObjectName(QStringLiteral("SubtitlesSlot"));
    auto *button = itemButton({"SubtitlesToolbarButton", "Subtitles", "captions.bubble",
                               "Transcribe a track into subtitles (Ctrl+Alt+T)"},
                              [&state] { generateSubtitlesPrompt(state); });
    slot->addWidget(button);
    auto *progress = transcriptionProgress(state);
    slot->addWidget(progress);
    // The context is the stack, which owns both pages as its children, so the captured pointers
    // are valid whenever this runs.
    follow(slot, {&subtitleState(state).transcribingTrackID}, [slot, button, progress, &state] {
        QWidget *shown = isTranscribing(state) ? progress : button;
        slot->setCurrentWidget(shown);
        // A stacked widget's size hint covers its largest page. Without this width the plain
        // button would stand in a space as wide as the progress row.
        slot->setFixedWidth(shown->sizeHint().width());
    });
    return slot;
}

QToolButton *exportButton(AppState &state)
{
    // What exportPanel returns goes straight to showRefusal, as the Text item does with addText.
    auto *button = itemButton({"ExportToolbarButton", "Export", "square.and.arrow.up", "Export MP4 (Ctrl+E)"},
                              [&state] { showRefusal(state, exportPanel(state)); });
    // Follows the whole project, so adding the first clip or removing the last one switches the
    // button and its tooltip together.
    follow(button, {&documentState(state).project}, [button, &state] {
        const bool any = documentState(state).project().hasClips();
        button->setEnabled(any);
        button->setToolTip(any ? QStringLiteral("Export MP4 (Ctrl+E)")
                               : QStringLiteral("Nothing to export yet"));
    });
    return button;
}

QToolButton *videoButton(AppState &state)
{
    auto *button = itemButton({"VideoToolbarButton", "Video", "info.circle",
                               "This video: its name, where it lives, media folders and files"},
                              [&state] { workspaceState(state).workspacePanel.set(true); });
    // Enabled again or not whenever the workspace URL changes; the click itself just sets the
    // panel flag.
    follow(button, {&workspaceState(state).workspaceURL},
           [button, &state] { button->setEnabled(workspaceState(state).workspaceURL().has_value()); });
    return button;
}

} // namespace

void addToolbarItems(QToolBar &toolbar, AppState &state)
{
    // The items stand at the trailing end, apart from the name field.
    auto *spacer = new QWidget;
    // Expanding takes the free width, which pushes the items added after it to the end.
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar.addWidget(spacer);
    toolbar.addWidget(itemButton({"ImportToolbarButton", "Import", "plus.rectangle.on.rectangle",
                                  "Import video or photos to the active track (Ctrl+I)"},
                                 [&state] { importMediaPanel(state); }));
    toolbar.addWidget(itemButton({"AudioToolbarButton", "Audio", "music.note",
                                  "Add an audio file to the active audio track (Ctrl+Shift+M)"},
                                 [&state] { addMusicPanel(state); }));
    toolbar.addWidget(voiceoverButton(state));
    toolbar.addWidget(itemButton({"TextToolbarButton", "Text", "textformat",
                                  "Add text at the playhead; drag it around the viewer (Ctrl+T)"},
                                 [&state] { showRefusal(state, addText(state)); }));
    toolbar.addWidget(subtitlesSlot(state));
    toolbar.addWidget(exportButton(state));
    toolbar.addWidget(videoButton(state));
    toolbar.addWidget(HostedViews::accountToolbarButton(state));
}
