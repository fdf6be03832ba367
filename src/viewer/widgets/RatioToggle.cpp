/*
 * Folds and unfolds a row of canvas buttons according to one shared flag, ratioMenuOpen. Clicks
 * and outside presses set the flag; its change signal renews the click monitor and runs follow(),
 * which updates the looks and sends the motion to its new target. Motion changes run arrange(),
 * which places the buttons and resizes the widget. Picking another canvas folds the row and then
 * asks in a detached coroutine, with m_pending holding off option clicks until the answer arrives.
 */
#include "RatioToggle.h"

#include "RatioButtons.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/SheetState.h"
#include "kit/Palette.h"
#include "media/clips/ClipCommands.h"
#include "platform/dialogs/DialogService.h"
#include "platform/process/Async.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The order is the row's order from left to right and also the index into m_options. A project's
// canvas must be listed here, because its position is used as an index without a check for a
// missing entry.
constexpr std::array<AspectPreset, 4> canvases {AspectPreset::portrait, AspectPreset::landscape,
                                                AspectPreset::square, AspectPreset::fourFive};
constexpr int spacing = 2, padding = 4;
constexpr double cornerRadius = 9;
// Unfolding canvases grow from this fraction of their size.
constexpr double growFrom = 0.6;

// The fraction is not clamped, so a motion that passes its target carries the result along: from
// 60 to 300 at 1.05 gives 312.
int between(int from, int to, double fraction)
{
    return static_cast<int>(std::lround(from + (to - from) * fraction));
}

// Watches every left and right press of the application while it lives; a press outside the
// control's frame, compared in the press's own window, folds the control on the next turn. The
// press always goes on.
class OutsideClickMonitor : public QObject
{
public:
    // The toggle is the parent, so the monitor cannot outlive the pointer it holds.
    OutsideClickMonitor(RatioToggle *toggle, std::function<void()> close)
        : QObject(toggle)
        , m_toggle(toggle)
        , m_close(std::move(close))
    {
        setObjectName(QStringLiteral("OutsideClickMonitor"));
        qApp->installEventFilter(this);
    }

    ~OutsideClickMonitor() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An application filter also sees the press as it reaches the native window object, which
        // is not a widget and has no mapTo, so only deliveries to widgets are examined.
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton && press->button() != Qt::RightButton)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QPoint inWindow = widget->mapTo(widget->window(), press->position().toPoint());
        // Closing deletes this monitor, so the call must wait until the filter has returned. A
        // press passed up through parent widgets may queue several calls; those left when the
        // monitor is deleted are dropped with it.
        if (!m_toggle->frameInWindow().contains(inWindow))
            QMetaObject::invokeMethod(this, m_close, Qt::QueuedConnection);
        return false;
    }

private:
    RatioToggle *m_toggle;
    std::function<void()> m_close;
};

} // namespace

// All buttons must exist before the final follow(), because arranging them reads the size of each
// option and of the close button.
RatioToggle::RatioToggle(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_motion(sheetState(state).ratioMenuOpen())
{
    setObjectName(QStringLiteral("RatioToggle"));
    setAttribute(Qt::WA_TranslucentBackground);
    for (AspectPreset aspect : canvases) {
        auto *option = new RatioOption(aspect, this);
        // No layout manages the options: they get their size here, and later steps only move them.
        option->resize(option->sizeHint());
        connect(option, &QAbstractButton::clicked, this, [this, aspect] { optionClicked(aspect); });
        m_options.append(option);
    }
    m_close = new RatioCloseButton(this);
    connect(m_close, &QAbstractButton::clicked, this, [this] { close(); });

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 4);
    setGraphicsEffect(shadow);

    connect(&m_motion, &UnfoldMotion::changed, this, &RatioToggle::arrange);
    connect(&sheetState(state).ratioMenuOpen, &ObservedSignals::changed, this, [this] {
        // Removing the old monitor first means there is never more than one, however often the
        // flag reports a change.
        stopWatching();
        if (sheetState(m_state).ratioMenuOpen())
            watchClicksOutside();
        follow();
    });
    connect(&documentState(state).project, &ObservedSignals::changed, this, &RatioToggle::follow);
    // A flag that is already open at construction sends no change signal, so the watch has to be
    // started here.
    if (sheetState(state).ratioMenuOpen())
        watchClicksOutside();
    follow();
}

QAbstractButton *RatioToggle::optionButton(AspectPreset aspect) const
{
    return m_options.at(static_cast<qsizetype>(std::ranges::find(canvases, aspect) - canvases.begin()));
}

QAbstractButton *RatioToggle::closeButton() const
{
    return m_close;
}

QRect RatioToggle::frameInWindow() const
{
    return QRect(mapTo(window(), QPoint()), size());
}

QSize RatioToggle::sizeHint() const
{
    const Row row = unfoldedRow();
    return {between(foldedWidth(), row.width, m_motion.openness()), row.height};
}

void RatioToggle::paintEvent(QPaintEvent *)
{
    // The motion can go past its ends, so it is clamped before it is used for opacity; the fill
    // then stays between 0.55 and 0.7.
    const double openness = std::clamp(m_motion.openness(), 0.0, 1.0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::colour(kit::Colour::shadow, 0.55 + 0.15 * openness));
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.setPen(QPen(kit::colour(kit::Colour::bright, 0.1 + 0.08 * openness), 1, Qt::SolidLine,
                        Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}

RatioToggle::Row RatioToggle::unfoldedRow() const
{
    // With four options 60 wide, they start at 4, 66, 128 and 190, the close button at 252, and
    // the width is 252 + 22 + 4 = 278.
    Row row;
    int x = padding;
    int tallest = m_close->height();
    for (const RatioOption *option : m_options) {
        row.optionX.append(x);
        x += option->width() + spacing;
        tallest = std::max(tallest, option->height());
    }
    row.closeX = x;
    row.width = x + m_close->width() + padding;
    row.height = tallest + 2 * padding;
    return row;
}

// Only the current option shows when folded, so the pill follows the width of its label: 60 wide
// gives 68.
int RatioToggle::foldedWidth() const
{
    return 2 * padding + optionButton(documentState(m_state).project().aspect)->width();
}

void RatioToggle::optionClicked(AspectPreset aspect)
{
    if (m_pending)
        return;
    // When folded, the only option that takes clicks is the current one, so its click just unfolds
    // the row.
    if (!sheetState(m_state).ratioMenuOpen()) {
        sheetState(m_state).ratioMenuOpen.set(true);
        return;
    }
    close();
    if (aspect == documentState(m_state).project().aspect)
        return;
    // Set before ask() is called, so that the reset at its end comes later even if the answer is
    // immediate; the other way round, the control would stay blocked.
    m_pending = aspect;
    Async::detach(ask(this, m_state, aspect));
}

// Static, with a guarded pointer, because the control may be destroyed while the question is up.
// The state is held by reference and must outlive the coroutine.
QCoro::Task<> RatioToggle::ask(QPointer<RatioToggle> toggle, AppState &state, AspectPreset aspect)
{
    const QString label = Aspect::ratioLabel(aspect);
    AlertRequest request;
    request.title = QStringLiteral("Change the canvas to ") + label + QStringLiteral("?");
    request.message
        = QStringLiteral("Clips, text and captions keep their placement on the new canvas; exports "
                         "follow it. You can undo this.");
    request.buttons = {QStringLiteral("Change to ") + label, QStringLiteral("Cancel")};
    request.cancelButton = 1;
    request.style = AlertRequest::Style::informational;
    const int answer = co_await editorServices(state).dialogs().alert(request);
    // Index 0 is the change button; any other answer leaves the canvas alone. This runs before the
    // toggle is checked because the commit needs only the state.
    if (answer == 0)
        setAspect(state, aspect);
    if (toggle)
        toggle->m_pending.reset();
}

void RatioToggle::close()
{
    if (sheetState(m_state).ratioMenuOpen())
        sheetState(m_state).ratioMenuOpen.set(false);
}

void RatioToggle::follow()
{
    const bool open = sheetState(m_state).ratioMenuOpen();
    const AspectPreset current = documentState(m_state).project().aspect;
    for (RatioOption *option : std::as_const(m_options))
        option->setLook(option->aspect() == current, open);
    m_motion.moveTo(open);
    // Arranging cannot be left to the motion: a new project canvas changes the current option and
    // the folded width even while the motion is at rest.
    arrange();
}

void RatioToggle::arrange()
{
    const bool open = sheetState(m_state).ratioMenuOpen();
    const double openness = m_motion.openness();
    const double shown = std::clamp(openness, 0.0, 1.0);
    // Opening shows the buttons as soon as the flag is set, with openness still 0; folding keeps
    // them until openness has fallen to 0.
    const bool present = open || openness > 0;
    const Row row = unfoldedRow();
    const AspectPreset current = documentState(m_state).project().aspect;
    const int currentX = row.optionX.at(std::ranges::find(canvases, current) - canvases.begin());
    // The unfolded row, shifted so that the current canvas slides from the folded pill's place to
    // its own; the rest of the row comes out from under the edges as the pill widens.
    const int shift = between(padding - currentX, 0, openness);
    const auto centred = [&](const QWidget *button) { return (row.height - button->height()) / 2; };
    for (qsizetype index = 0; index < m_options.size(); ++index) {
        RatioOption *option = m_options.at(index);
        const bool isCurrent = option->aspect() == current;
        option->move(row.optionX.at(index) + shift, centred(option));
        // The current canvas stays at full size and opacity, and only its highlight follows the
        // motion. Halfway, the others are at 0.6 + 0.4 * 0.5 = 0.8 of their size.
        option->setPresence(isCurrent ? 1 : shown, isCurrent ? 1 : growFrom + (1 - growFrom) * shown, shown);
        option->setVisible(isCurrent || present);
        option->setAttribute(Qt::WA_TransparentForMouseEvents, !isCurrent && !open);
    }
    m_close->move(row.closeX + shift, centred(m_close));
    m_close->setOpacity(shown);
    m_close->setVisible(present);
    m_close->setAttribute(Qt::WA_TransparentForMouseEvents, !open);
    if (auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect())) {
        shadow->setColor(kit::colour(kit::Colour::shadow, 0.35 * shown));
        shadow->setEnabled(shown > 0);
    }
    // Uses the unclamped openness, so the pill's width keeps any overshoot of the spring while the
    // opacities do not.
    resize(between(foldedWidth(), row.width, openness), row.height);
    update();
}

void RatioToggle::watchClicksOutside()
{
    m_clickMonitor = new OutsideClickMonitor(this, [this] { close(); });
}

void RatioToggle::stopWatching()
{
    // Deletion removes the event filter and clears the guarded pointer, so calling this with no
    // monitor does nothing.
    delete m_clickMonitor.data();
}
