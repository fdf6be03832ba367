/*
 * Lets the user choose a name, a canvas and a starting point, and passes them to createVideo().
 * The constructor first builds the widgets through the make methods and then applies the initial
 * choices with chooseCanvas() and chooseStart(), which also handle later clicks and so keep the
 * stored choice and the checked buttons in step. The sheet never closes itself: Cancel, Create and
 * Import set the state's newVideoSheet to false. Create and Import then do their work from a timer
 * on the state, independent of the sheet.
 */
#include "NewVideoSheet.h"

#include "SheetField.h"
#include "StartCard.h"
#include "TemplateList.h"
#include "WelcomeLook.h"
#include "WelcomeSeams.h"
#include "editor/AppState.h"
#include "platform/Async.h"
#include "workspace/ProjectCreation.h"
#include "workspace/WorkspaceState.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Everything is taken by value because the task runs detached and may outlast both the sheet and
// the lambda that starts it. If the state is gone, nothing is created.
QCoro::Task<> createLater(QPointer<AppState> state, QString name, AspectPreset canvas,
                          std::optional<BuiltInStructure> structure)
{
    if (state)
        co_await createVideo(*state, std::move(name), QString(), canvas, structure);
}

QPushButton *canvasButton(AspectPreset canvas, QWidget *parent)
{
    auto *button = new QPushButton(Aspect::ratioLabel(canvas), parent);
    button->setCheckable(true);
    // A click on a canvas leaves the keyboard focus in the name field, so typing can go on.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFont(WelcomeLook::font(11));
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background: rgba(255,255,255,0.06); color: #e8e8ea; border: none; padding: 3px 0; }"
        "QPushButton:checked { background: rgba(255,255,255,0.22); }"));
    return button;
}

} // namespace

// The canvas starts as the workspace's default at this moment; a later change of that default does
// not reach an open sheet.
NewVideoSheet::NewVideoSheet(AppState &state, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_canvas(workspaceState(state).workspaceCanvas())
{
    setObjectName(QStringLiteral("NewVideoSheet"));
    setWindowTitle(QStringLiteral("New Video"));
    setFixedWidth(520);

    auto *header = new QVBoxLayout;
    header->setSpacing(2);
    header->addWidget(WelcomeLook::label(QStringLiteral("New Video"), 17, QFont::Bold,
                                         palette().color(QPalette::WindowText), this));
    header->addWidget(WelcomeLook::label(
        QStringLiteral("It gets its own folder in the workspace and saves itself as you work."), 12,
        QFont::Normal, WelcomeLook::secondary(), this));

    m_name = new QLineEdit(this);
    m_name->setFont(WelcomeLook::font(13));
    auto *fields = new QHBoxLayout;
    fields->setSpacing(14);
    fields->setAlignment(Qt::AlignTop);
    fields->addWidget(new SheetField(QStringLiteral("Name"), SheetField::Need::required, m_name, this), 1);
    fields->addWidget(
        new SheetField(QStringLiteral("Canvas"), SheetField::Need::required, makeCanvasPicker(), this));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(16);
    // Ties the dialog's size to its layout, so it grows and shrinks as the template list is shown
    // and hidden.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(header);
    column->addLayout(fields);
    column->addWidget(
        new SheetField(QStringLiteral("Start from"), SheetField::Need::required, makeStart(), this));
    column->addLayout(makeButtons());

    // These two calls must come after the make methods, since they use the canvas buttons, both
    // cards, the template list and the name field.
    chooseCanvas(m_canvas);
    // The sheet starts with Blank unless this variable is exactly "template"; an unset variable
    // reads as an empty array and so also means Blank.
    chooseStart(qgetenv("VISTREL_DEBUG_NEW_VIDEO") == "template");
    m_name->setFocus();
}

QWidget *NewVideoSheet::makeCanvasPicker()
{
    auto *picker = new QWidget(this);
    picker->setFixedWidth(220);
    auto *row = new QHBoxLayout(picker);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // A button group is exclusive by default, so a click on the chosen canvas cannot leave the row
    // with none checked.
    auto *group = new QButtonGroup(picker);
    for (const auto &[canvas, name] : EnumNames<AspectPreset>::entries) {
        QPushButton *button = canvasButton(canvas, picker);
        group->addButton(button);
        row->addWidget(button);
        // The buttons are appended in the order of the enum's entries; chooseCanvas() relies on
        // that to match them by index.
        m_canvasButtons.append(button);
        connect(button, &QPushButton::clicked, this, [this, canvas] { chooseCanvas(canvas); });
    }
    return picker;
}

QWidget *NewVideoSheet::makeStart()
{
    auto *start = new QWidget(this);
    m_blank = new StartCard(QStringLiteral("Blank"), QStringLiteral("rectangle.dashed"),
                            QStringLiteral("An empty timeline."), start);
    m_fromTemplateCard
        = new StartCard(QStringLiteral("Pick from a template"), QStringLiteral("square.stack.3d.up"),
                        QStringLiteral("Slots for each shot, texts, a voiceover or music slot."), start);
    m_templates = new TemplateList(BuiltInStructure::talkingHead, start);
    connect(m_blank, &QAbstractButton::clicked, this, [this] { chooseStart(false); });
    connect(m_fromTemplateCard, &QAbstractButton::clicked, this, [this] { chooseStart(true); });
    // Picking another template changes the suggested name, so the placeholder is renewed with each
    // selection.
    connect(m_templates, &TemplateList::selectionChanged, this, &NewVideoSheet::showPlaceholder);

    auto *cards = new QHBoxLayout;
    cards->setSpacing(8);
    cards->addWidget(m_blank, 1, Qt::AlignTop);
    cards->addWidget(m_fromTemplateCard, 1, Qt::AlignTop);
    auto *column = new QVBoxLayout(start);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(cards);
    column->addWidget(m_templates);
    return start;
}

QLayout *NewVideoSheet::makeButtons()
{
    m_import = new QPushButton(QStringLiteral("Import a template…"), this);
    m_import->setFont(WelcomeLook::font(12));
    m_import->setFlat(true);
    // Import and Cancel give up the automatic default, so that Enter keeps meaning Create even
    // after one of them has had the focus.
    m_import->setAutoDefault(false);
    m_import->setCursor(Qt::PointingHandCursor);
    m_import->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; color: #5e9cff; }"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setAutoDefault(false);
    m_cancel->setStyleSheet(WelcomeLook::borderedButtonStyle());
    m_create = new QPushButton(QStringLiteral("Create Video"), this);
    // Enter in the name field presses this button.
    m_create->setDefault(true);
    m_create->setStyleSheet(WelcomeLook::prominentButtonStyle());
    connect(m_import, &QPushButton::clicked, this, &NewVideoSheet::importTemplate);
    connect(m_cancel, &QPushButton::clicked, this,
            [this] { workspaceState(m_state).newVideoSheet.set(false); });
    connect(m_create, &QPushButton::clicked, this, &NewVideoSheet::create);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 2, 0, 0);
    row->addWidget(m_import);
    row->addStretch();
    row->addWidget(m_cancel);
    row->addWidget(m_create);
    return row;
}

// Sets both cards explicitly, as no button group joins them here. A click on the card already
// chosen runs this too and leaves it checked.
void NewVideoSheet::chooseStart(bool fromTemplate)
{
    m_fromTemplate = fromTemplate;
    m_blank->setChecked(!fromTemplate);
    m_fromTemplateCard->setChecked(fromTemplate);
    m_templates->setVisible(fromTemplate);
    showPlaceholder();
}

void NewVideoSheet::chooseCanvas(AspectPreset canvas)
{
    m_canvas = canvas;
    // Button and entry share an index: when the canvas is that of the third entry, the button at
    // index 2 is checked and the others are not.
    for (qsizetype index = 0; index < m_canvasButtons.size(); ++index)
        m_canvasButtons[index]->setChecked(EnumNames<AspectPreset>::entries[size_t(index)].first == canvas);
}

// The placeholder is a suggestion only. If nothing is typed, create() still passes the empty text
// of the field, not the title shown here, and what the video is then called is up to
// createVideo().
void NewVideoSheet::showPlaceholder()
{
    m_name->setPlaceholderText(m_fromTemplate ? Structure::title(m_templates->selection())
                                              : QStringLiteral("Untitled"));
}

void NewVideoSheet::create()
{
    // An empty optional stands for Blank. The template list keeps its selection while hidden, so
    // the flag decides, not the selection.
    const std::optional<BuiltInStructure> structure
        = m_fromTemplate ? std::optional(m_templates->selection()) : std::nullopt;
    const QPointer<AppState> state(&m_state);
    // Name, canvas and structure are read before the flag is cleared, because clearing it may take
    // the sheet away. The lambda below therefore holds copies and no pointer to the sheet.
    const QString name = m_name->text();
    const AspectPreset canvas = m_canvas;
    workspaceState(m_state).newVideoSheet.set(false);
    // A timer of 0 runs once control is back in the event loop, after this click handler has
    // returned. With the state as its context, the call is dropped if the state is destroyed
    // first; the QPointer carries the same check into the task.
    QTimer::singleShot(0, &m_state, [state, name, canvas, structure] {
        Async::detach(createLater(state, name, canvas, structure));
    });
}

// Follows the order of create(): the flag is cleared first and the panel opens from the event
// loop. A plain pointer is enough, because the state is the timer's context and the lambda cannot
// run after its destruction.
void NewVideoSheet::importTemplate()
{
    workspaceState(m_state).newVideoSheet.set(false);
    QTimer::singleShot(0, &m_state, [state = &m_state] {
        // Where no import panel has been set, the button just closes the sheet.
        if (welcomeSeams().importTemplatePanel)
            welcomeSeams().importTemplatePanel(*state);
    });
}
