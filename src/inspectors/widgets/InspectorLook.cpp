#include "InspectorLook.h"

#include "timeline/TintedSymbol.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace InspectorLook {

QFont font(int pixels, Weight weight, bool monospaced)
{
    QFont result = monospaced ? QFont(QStringLiteral("DejaVu Sans Mono")) : QApplication::font();
    if (monospaced)
        result.setStyleHint(QFont::Monospace);
    result.setPixelSize(pixels);
    switch (weight) {
    case Weight::regular:
        result.setWeight(QFont::Normal);
        break;
    case Weight::medium:
        result.setWeight(QFont::Medium);
        break;
    case Weight::semibold:
        result.setWeight(QFont::DemiBold);
        break;
    case Weight::bold:
        result.setWeight(QFont::Bold);
        break;
    case Weight::light:
        result.setWeight(QFont::Light);
        break;
    }
    return result;
}

QColor color(Tone tone)
{
    switch (tone) {
    case Tone::primary:
        return QColor(0xe8, 0xe8, 0xea);
    case Tone::secondary:
        return QColor(0xe8, 0xe8, 0xea, 0x99);
    case Tone::tertiary:
        return QColor(0xe8, 0xe8, 0xea, 0x66);
    }
    return {};
}

QPixmap symbolPixmap(const QString &symbol, int pixels, const QColor &tint, double scale)
{
    // Shared with the timeline's symbols, so a repaint never reads an SVG file again.
    const QImage shape = timeline::tintedSymbol(symbol, QSizeF(pixels, pixels), tint, scale);
    if (shape.isNull())
        return {};
    QPixmap pixmap = QPixmap::fromImage(shape);
    pixmap.setDevicePixelRatio(scale);
    return pixmap;
}

QIcon symbolIcon(const QString &symbol, int pixels, const QColor &tint)
{
    QIcon icon;
    const QPixmap pixmap = symbolPixmap(symbol, pixels, tint, qApp->devicePixelRatio());
    if (!pixmap.isNull())
        icon.addPixmap(pixmap);
    return icon;
}

void setTone(QWidget *widget, Tone tone)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color(tone));
    palette.setColor(QPalette::Text, color(tone));
    widget->setPalette(palette);
}

void enableOrDim(QWidget *control, bool enabled)
{
    control->setEnabled(enabled);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(control->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(control);
        control->setGraphicsEffect(effect);
    }
    effect->setOpacity(enabled ? 1.0 : 0.35);
}

QLabel *note(const QString &text, int pixels, Tone tone, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(font(pixels));
    label->setWordWrap(true);
    setTone(label, tone);
    return label;
}

QLabel *trackBadge(QWidget *parent)
{
    auto *badge = new QLabel(parent);
    badge->setObjectName(QStringLiteral("TrackBadge"));
    badge->setFont(font(9, Weight::bold));
    badge->setStyleSheet(QStringLiteral("QLabel#TrackBadge { color: rgba(232, 232, 234, 153); "
                                        "background: rgba(255, 255, 255, 20); border-radius: 7px; "
                                        "padding: 2px 5px; }"));
    return badge;
}

QHBoxLayout *badgeRow(QLabel *&badge, QLabel *&kindWord, QWidget *parent)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    badge = trackBadge(parent);
    kindWord = note({}, 10, Tone::tertiary, parent);
    kindWord->setObjectName(QStringLiteral("KindWord"));
    kindWord->setWordWrap(false);
    row->addWidget(badge);
    row->addWidget(kindWord);
    row->addStretch(1);
    return row;
}

void setUpPane(QScrollArea *pane, int width)
{
    pane->setFixedWidth(width);
    pane->setWidgetResizable(true);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Window, QColor::fromRgbF(0.1, 0.1, 0.1));
    pane->setPalette(palette);
    pane->setAutoFillBackground(true);
}

QVBoxLayout *sectionColumn(QWidget *owner)
{
    auto *column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    return column;
}

QPushButton *smallButton(const QString &symbol, const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(symbolIcon(symbol, 12, color(Tone::primary)), title, parent);
    button->setObjectName(title);
    button->setProperty("symbol", symbol);
    button->setFont(font(11));
    button->setIconSize(QSize(12, 12));
    return button;
}

QPushButton *deselectButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QStringLiteral("Deselect"));
    button->setFlat(true);
    button->setIcon(symbolIcon(QStringLiteral("xmark.circle.fill"), 16, color(Tone::secondary)));
    button->setIconSize(QSize(16, 16));
    button->setToolTip(QStringLiteral("Deselect (Esc)"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QWidget *lockNote(QLabel *&text, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("LockNote"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const QColor orange(0xff, 0x9f, 0x0a);
    auto *icon = new QLabel(row);
    icon->setPixmap(symbolPixmap(QStringLiteral("lock.fill"), 12, orange, qApp->devicePixelRatio()));
    icon->setAlignment(Qt::AlignTop);
    layout->addWidget(icon);
    text = new QLabel(row);
    text->setFont(font(11));
    text->setWordWrap(true);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, orange);
    text->setPalette(palette);
    layout->addWidget(text, 1);
    return row;
}

} // namespace InspectorLook
