/*
 * Draws the library's icon by asking for a fresh picture at each paint. picture() tries the
 * application's icon first and falls back to a tinted symbol when that yields no pixels. Both
 * results are `size` × scale device pixels and carry the scale, so they cover the same square on
 * screen.
 */
#include "workspace/widgets/sidebar/LibraryIcon.h"

#include "kit/Icons.h"
#include "workspace/media/LibraryLink.h"
#include "workspace/widgets/sidebar/LibraryCard.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>

namespace {

// The entry's Icon key is either an absolute file or a name in the icon theme.
QIcon applicationIcon()
{
    const std::optional<QString> name = LibraryLink::icon();
    if (!name)
        return {};
    if (QFileInfo(*name).isAbsolute())
        return QIcon(*name);
    return QIcon::fromTheme(*name);
}

} // namespace

LibraryIcon::LibraryIcon(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
{
    setObjectName(QStringLiteral("LibraryIcon"));
    setFixedSize(size, size);
}

QPixmap LibraryIcon::picture(int size, const QWidget &widget)
{
    const double scale = widget.devicePixelRatioF();
    const QSize pixels = QSize(size, size) * scale;
    if (QPixmap own = applicationIcon().pixmap(pixels); !own.isNull()) {
        // QIcon may hand back a smaller pixmap than asked for. This brings it to the exact square,
        // stretching a picture that is not square: size 22 at scale 1.5 gives 33 × 33.
        own = own.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        own.setDevicePixelRatio(scale);
        return own;
    }
    QPixmap square(pixels);
    square.setDevicePixelRatio(scale);
    // A new QPixmap has undefined contents, so it must be cleared before the symbol is drawn on
    // it.
    square.fill(Qt::transparent);
    // For size 22 this is 13 (from 13.2), and the offset below is (22 − 13) / 2 = 4.5 on both
    // axes, in logical units because the square already has its scale.
    const int inner = qRound(size * 0.6);
    const QPixmap books
        = kit::Icons::pixmap(u"books.vertical.fill", inner, LibraryCard::tint(), widget.devicePixelRatioF());
    QPainter painter(&square);
    painter.drawPixmap(QPointF((size - inner) / 2.0, (size - inner) / 2.0), books);
    return square;
}

void LibraryIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(QPointF(0, 0), picture(m_size, *this));
}
