// The icon the desktop shows is the mark the welcome window draws: the installed SVG, drawn at the
// welcome window's size, matches its picture but for the edges' smoothing.
#include "kit/Icons.h"

#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cstdlib>

TEST(AppIcon, theInstalledIconIsTheMarkTheWelcomeWindowDraws)
{
    constexpr int size = 64;
    QSvgRenderer icon(QStringLiteral(VISTREL_SOURCE_DIR "/resources/vistrel.svg"));
    ASSERT_TRUE(icon.isValid());
    QImage installed(size, size, QImage::Format_ARGB32_Premultiplied);
    installed.fill(Qt::transparent);
    QPainter painter(&installed);
    icon.render(&painter);
    painter.end();

    const QImage welcome
        = kit::Icons::appMark(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(welcome.size(), installed.size());
    int differing = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const QColor a = installed.pixelColor(x, y), b = welcome.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 48 || std::abs(a.green() - b.green()) > 48
                || std::abs(a.blue() - b.blue()) > 48 || std::abs(a.alpha() - b.alpha()) > 48)
                ++differing;
        }
    }
    EXPECT_LT(differing, size * size / 50);
}
