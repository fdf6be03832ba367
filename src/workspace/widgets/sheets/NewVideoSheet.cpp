/*
 * Collects a name, a canvas and a starting point, then hands them over to create the video. The
 * choices live in m_canvas, m_fromTemplate and the template list, and the buttons are set from
 * them by chooseCanvas() and chooseStart(). The sheet never closes itself directly: Cancel, Create
 * and Import clear the newVideoSheet flag in the workspace state. Create and Import then start
 * their work from a zero timer bound to the document state, so it begins after the closing and
 * does not need the sheet.
 */
#include "workspace/widgets/sheets/NewVideoSheet.h"

#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "editor/state/StateShell.h"
#include "kit/Spacing.h"
#include "kit/TypeScale.h"
#include "kit/widgets/sheets/SheetFrame.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "platform/process/Async.h"
#include "workspace/projects/ProjectCreation.h"
#include "workspace/state/WorkspaceState.h"
#include "workspace/widgets/sheets/SheetField.h"
#include "workspace/widgets/sheets/StartCard.h"
#include "workspace/widgets/sheets/TemplateList.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Runs after the sheet has been told to close, so a failure is shown through the state and not in
// the sheet. The arguments are taken by value, because a coroutine outlives the call that started
// it, and the state is tested again after the wait.
QCoro::Task<> createLater(StatePointer state, QString name, AspectPreset canvas,
                          std::optional<BuiltInStructure> structure)
{
    if (!state)
        co_return;
    const Result<std::optional<QUrl>> created
        = co_await createVideo(*state, std::move(name), QString(), canvas, structure);
    if (state)
        showRefusal(*state, created);
}

constexpr int kSheetWidth = 520;

// Labelled with the ratio of the preset, not with its name from the enum table.
QPushButton *canvasButton(AspectPreset canvas, QWidget *parent)
{
    auto *button = new QPushButton(Aspect::ratioLabel(canvas), parent);
    button->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::regular));
    kit::setButtonRole(*button, kit::ButtonRole::segment);
    return button;
}

} // namespace

NewVideoSheet::NewVideoSheet(AppState &state, QWidget *parent)
    : kit::SheetFrame(QStringLiteral("New Video"), parent)
    , m_state(state)
    , m_canvas(workspaceState(state).workspaceCanvas())
{
    setObjectName(QStringLiteral("NewVideoSheet"));
    setSubtitle(QStringLiteral("It gets its own folder in the workspace and saves itself as you work."));
    setFixedWidth(kSheetWidth);

    m_name = new QLineEdit(this);
    m_name->setFont(kit::font(kit::TextRole::body, kit::Weight::regular));
    auto *fields = new QHBoxLayout;
    fields->setSpacing(14);
    fields->setAlignment(Qt::AlignTop);
    fields->addWidget(new SheetField(QStringLiteral("Name"), SheetField::Need::required, m_name, this), 1);
    fields->addWidget(
        new SheetField(QStringLiteral("Canvas"), SheetField::Need::required, makeCanvasPicker(), this));

    QVBoxLayout *column = content();
    column->setSpacing(kit::Spacing::xlarge);
    // The sheet follows its content's size, so it grows and shrinks as the template list is shown
    // and hidden.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(fields);
    column->addWidget(
        new SheetField(QStringLiteral("Start from"), SheetField::Need::required, makeStart(), this));
    column->addLayout(makeButtons());

    // These come last because they reach into what was built above: the canvas buttons, both start
    // cards, the template list and the name field.
    chooseCanvas(m_canvas);
    // The sheet opens on Blank unless this environment variable is exactly "template", which opens
    // it with the template list showing.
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
    // A button group is exclusive by default, so checking one canvas releases the other.
    auto *group = new QButtonGroup(picker);
    // The buttons are added in the order of the enum table; chooseCanvas() relies on it to match a
    // button to its preset by index.
    for (const auto &[canvas, name] : EnumNames<AspectPreset>::entries) {
        QPushButton *button = canvasButton(canvas, picker);
        group->addButton(button);
        row->addWidget(button);
        m_canvasButtons.append(button);
        connect(button, &QPushButton::clicked, this, [this, canvas] { chooseCanvas(canvas); });
    }
    return picker;
}

QWidget *NewVideoSheet::makeStart()
{
    auto *start = new QWidget(this);
    // The sheet takes its content's size: the template rows' own width would widen it past 520.
    start->setFixedWidth(kSheetWidth - 2 * kit::Spacing::sheetMargin);
    m_blank = new StartCard(QStringLiteral("Blank"), QStringLiteral("rectangle.dashed"),
                            QStringLiteral("An empty timeline."), start);
    m_fromTemplateCard
        = new StartCard(QStringLiteral("Pick from a template"), QStringLiteral("square.stack.3d.up"),
                        QStringLiteral("Slots for each shot, texts, a voiceover or music slot."), start);
    m_templates = new TemplateList(BuiltInStructure::talkingHead, start);
    connect(m_blank, &QAbstractButton::clicked, this, [this] { chooseStart(false); });
    connect(m_fromTemplateCard, &QAbstractButton::clicked, this, [this] { chooseStart(true); });
    // Picking another template changes its title, which serves as the placeholder for the name.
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
    m_import = kit::makeButton(QStringLiteral("Import a template…"), kit::ButtonRole::link, this);
    m_import->setFont(kit::font(kit::TextRole::callout, kit::Weight::regular));
    m_cancel = kit::makeButton(QStringLiteral("Cancel"), kit::ButtonRole::bordered, this);
    m_create = kit::makeButton(QStringLiteral("Create Video"), kit::ButtonRole::prominent, this);
    connect(m_import, &QPushButton::clicked, this, &NewVideoSheet::importTemplate);
    // Clearing the flag is all that Cancel does; closing is left to whatever follows the flag.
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

// Used for the first state as well as for clicks. Both cards are set each time, so a click on the
// card already chosen leaves it checked instead of toggling it off.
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
    // The index is shared with the enum table: the third button, at index 2, is compared with the
    // preset of the third entry.
    for (qsizetype index = 0; index < m_canvasButtons.size(); ++index)
        m_canvasButtons[index]->setChecked(EnumNames<AspectPreset>::entries[size_t(index)].first == canvas);
}

// Shows the template's title, or "Untitled" for a blank start. It is only a hint: create() passes
// on the text of the field, which is empty when nothing was typed.
void NewVideoSheet::showPlaceholder()
{
    m_name->setPlaceholderText(m_fromTemplate ? Structure::title(m_templates->selection())
                                              : QStringLiteral("Untitled"));
}

void NewVideoSheet::create()
{
    // No structure stands for a blank start, even if a template was selected before switching back
    // to Blank.
    const std::optional<BuiltInStructure> structure
        = m_fromTemplate ? std::optional(m_templates->selection()) : std::nullopt;
    const StatePointer state(&m_state);
    // Everything needed is copied before the flag is cleared, since that closes the sheet and its
    // fields may not last until the timer fires.
    const QString name = m_name->text();
    const AspectPreset canvas = m_canvas;
    workspaceState(m_state).newVideoSheet.set(false);
    // The timer hangs on the document state and not on the sheet: with the sheet as its context,
    // deleting the sheet would cancel the creation.
    QTimer::singleShot(0, &documentState(m_state), [state, name, canvas, structure] {
        Async::detach(createLater(state, name, canvas, structure));
    });
}

void NewVideoSheet::importTemplate()
{
    workspaceState(m_state).newVideoSheet.set(false);
    // The same order as in create(): the flag is cleared first, and the panel is asked for on a
    // later turn of the event loop, when the sheet is no longer in front.
    QTimer::singleShot(0, &documentState(m_state), [state = &m_state] {
        // Without a shell there is nobody to show the panel, and the click then does no more than
        // close the sheet.
        if (ApplicationShell *shell = applicationShell(*state))
            shell->importTemplatePanel(*state);
    });
}
