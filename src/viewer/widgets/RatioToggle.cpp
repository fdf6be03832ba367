#include "RatioToggle.h"

#include "SymbolIcon.h"
#include "editor/AppState.h"
#include "editor/ClipCommands.h"
#include "platform/Async.h"
#include "platform/DialogService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

constexpr std::array<AspectPreset, 4> canvases {AspectPreset::portrait, AspectPreset::landscape,
                                                AspectPreset::square, AspectPreset::fourFive};
constexpr int spacing = 2, padding = 4;
constexpr double cornerRadius = 9, optionCorner = 6;
constexpr int miniatureBox = 16, miniatureGap = 5, labelPaddingX = 7, labelPaddingY = 4, labelSize = 10;
constexpr int closeSide = 22;

QColor white(double opacity)
{
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity));
}

// The frame of a canvas, its longer side 16 points, centred in a 16-point box.
void drawMiniature(QPainter &painter, QRectF box, double ratio, bool filled)
{
    const QSizeF size = ratio >= 1 ? QSizeF(miniatureBox, miniatureBox / ratio)
                                   : QSizeF(miniatureBox * ratio, miniatureBox);
    QRectF frame(QPointF(), size);
    frame.moveCenter(box.center());
    painter.setPen(Qt::NoPen);
    painter.setBrush(white(filled ? 0.35 : 0.08));
    painter.drawRoundedRect(frame, 2, 2);
    constexpr double line = 1.2;
    painter.setPen(QPen(white(0.85), line));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(line / 2, line / 2, -line / 2, -line / 2), 2, 2);
}

// One canvas's button: its miniature and label, bold and filled when it is the project's canvas.
class RatioOption : public QAbstractButton
{
public:
    RatioOption(AspectPreset aspect, QWidget *parent)
        : QAbstractButton(parent)
        , m_aspect(aspect)
    {
        setObjectName(QStringLiteral("RatioOption ") + Aspect::ratioLabel(aspect));
        setText(Aspect::ratioLabel(aspect));
        setCursor(Qt::PointingHandCursor);
    }

    void setLook(bool current, bool open)
    {
        m_current = current;
        m_open = open;
        const QString label = text();
        setToolTip(!open ? QStringLiteral("Canvas: ") + label + QStringLiteral(". Click to change it.")
                       : current ? QStringLiteral("Keep ") + label
                                 : QStringLiteral("Change the canvas to ") + label);
        updateGeometry();
        update();
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(labelFont());
        // Both weights' widths, so the button keeps its width as it turns bold.
        QFont bold = labelFont();
        bold.setWeight(QFont::Bold);
        const int textWidth = QFontMetrics(bold).horizontalAdvance(text());
        return {labelPaddingX * 2 + miniatureBox + miniatureGap + textWidth,
                labelPaddingY * 2 + std::max(miniatureBox, metrics.height())};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (m_current && m_open) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(white(0.14));
            painter.drawRoundedRect(QRectF(rect()), optionCorner, optionCorner);
        }
        const QRectF box(labelPaddingX, (height() - miniatureBox) / 2.0, miniatureBox, miniatureBox);
        drawMiniature(painter, box, Aspect::ratio(m_aspect), m_current);
        painter.setFont(labelFont());
        painter.setPen(m_current ? white(1) : white(0.75));
        const QRectF textRect(box.right() + miniatureGap, 0, width() - box.right() - miniatureGap, height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text());
    }

private:
    QFont labelFont() const
    {
        QFont font = QApplication::font();
        font.setPixelSize(labelSize);
        font.setWeight(m_current ? QFont::Bold : QFont::Medium);
        return font;
    }

    AspectPreset m_aspect;
    bool m_current = false;
    bool m_open = false;
};

class CloseButton : public QAbstractButton
{
public:
    explicit CloseButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("RatioClose"));
        setText(QStringLiteral("Close"));
        setToolTip(QStringLiteral("Close (Esc)"));
        setFixedSize(closeSide, closeSide);
        setIcon(symbolIcon(u"xmark", QSizeF(9, 9), 0.7));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect glyph(QPoint((width() - 9) / 2, (height() - 9) / 2), QSize(9, 9));
        if (!icon().isNull()) {
            icon().paint(&painter, glyph);
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(white(0.7), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(glyph.topLeft(), glyph.bottomRight());
        painter.drawLine(glyph.topRight(), glyph.bottomLeft());
    }
};

// Watches every left and right press of the application while it lives; a press outside the
// control's frame, compared in the press's own window, folds the control on the next turn. The
// press always goes on.
class OutsideClickMonitor : public QObject
{
public:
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
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton && press->button() != Qt::RightButton)
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QPoint inWindow = widget->mapTo(widget->window(), press->position().toPoint());
        if (!m_toggle->frameInWindow().contains(inWindow))
            QMetaObject::invokeMethod(this, m_close, Qt::QueuedConnection);
        return false;
    }

private:
    RatioToggle *m_toggle;
    std::function<void()> m_close;
};

} // namespace

RatioToggle::RatioToggle(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("RatioToggle"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(spacing);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    for (AspectPreset aspect : canvases) {
        auto *option = new RatioOption(aspect, this);
        connect(option, &QAbstractButton::clicked, this, [this, aspect] { optionClicked(aspect); });
        layout->addWidget(option, 0, Qt::AlignVCenter);
        m_options.append(option);
    }
    m_close = new CloseButton(this);
    connect(m_close, &QAbstractButton::clicked, this, [this] { close(); });
    layout->addWidget(m_close, 0, Qt::AlignVCenter);

    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor::fromRgbF(0, 0, 0, 0.35f));
    shadow->setBlurRadius(10);
    shadow->setOffset(0, 4);
    setGraphicsEffect(shadow);

    connect(&state.ratioMenuOpen, &ObservedSignals::changed, this, [this] {
        stopWatching();
        if (m_state.ratioMenuOpen())
            watchClicksOutside();
        follow();
    });
    connect(&state.project, &ObservedSignals::changed, this, &RatioToggle::follow);
    if (state.ratioMenuOpen())
        watchClicksOutside();
    follow();
}

QAbstractButton *RatioToggle::optionButton(AspectPreset aspect) const
{
    return m_options.at(static_cast<qsizetype>(std::ranges::find(canvases, aspect) - canvases.begin()));
}

QRect RatioToggle::frameInWindow() const
{
    return QRect(mapTo(window(), QPoint()), size());
}

void RatioToggle::paintEvent(QPaintEvent *)
{
    const bool open = m_state.ratioMenuOpen();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgbF(0, 0, 0, open ? 0.7f : 0.55f));
    painter.drawRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    painter.setPen(QPen(white(open ? 0.18 : 0.1), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}

void RatioToggle::optionClicked(AspectPreset aspect)
{
    if (m_pending)
        return;
    if (!m_state.ratioMenuOpen()) {
        m_state.ratioMenuOpen.set(true);
        return;
    }
    close();
    if (aspect == m_state.project().aspect)
        return;
    m_pending = aspect;
    Async::detach(ask(this, m_state, aspect));
}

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
    const int answer = co_await state.dialogs().alert(request);
    if (answer == 0)
        setAspect(state, aspect);
    if (toggle)
        toggle->m_pending.reset();
}

void RatioToggle::close()
{
    if (m_state.ratioMenuOpen())
        m_state.ratioMenuOpen.set(false);
}

void RatioToggle::follow()
{
    const bool open = m_state.ratioMenuOpen();
    const AspectPreset current = m_state.project().aspect;
    for (qsizetype index = 0; index < m_options.size(); ++index) {
        auto *option = static_cast<RatioOption *>(m_options.at(index));
        const bool isCurrent = canvases.at(static_cast<size_t>(index)) == current;
        option->setLook(isCurrent, open);
        option->setVisible(open || isCurrent);
    }
    m_close->setVisible(open);
    if (auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect()))
        shadow->setEnabled(open);
    update();
}

void RatioToggle::watchClicksOutside()
{
    m_clickMonitor = new OutsideClickMonitor(this, [this] { close(); });
}

void RatioToggle::stopWatching()
{
    delete m_clickMonitor.data();
}
