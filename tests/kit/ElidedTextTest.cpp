// One-line elided text: cut at the end or in the middle when narrower than its text, whole when it
// fits, with the whole text as its tooltip only while it is cut.
#include "kit/widgets/text/ElidedText.h"

#include "kit/TypeScale.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

const QString path = QStringLiteral("/home/ana/Videos/Lisbon trip/alfama sunset final.mov");

struct Case
{
    const char *name;
    Qt::TextElideMode mode;
    bool narrow;
    bool keepsStart, keepsEnd;
};

// The pixels `text` inks in `image`, which was filled with `background`.
int inkedPixels(const QImage &image, QRgb background)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) != background;
    return inked;
}

} // namespace

TEST(ElidedText, cutsWhereItsModeSaysOnlyWhenTooNarrowAndShowsTheWholeTextAsTooltip)
{
    const Case cases[] = {
        {"a name, wide", Qt::ElideRight, false, true, true},
        {"a name, narrow", Qt::ElideRight, true, true, false},
        {"a path, wide", Qt::ElideMiddle, false, true, true},
        {"a path, narrow", Qt::ElideMiddle, true, true, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        kit::ElidedText text(row.mode);
        text.setText(path);
        text.show();
        text.resize(row.narrow ? text.sizeHint().width() / 2 : text.sizeHint().width(),
                    text.sizeHint().height());
        const QString shown = text.shownText();
        EXPECT_EQ(text.text(), path);
        EXPECT_EQ(text.isElided(), row.narrow);
        EXPECT_EQ(shown.contains(QChar(0x2026)), row.narrow);
        EXPECT_EQ(shown.startsWith(QStringLiteral("/home")), row.keepsStart);
        EXPECT_EQ(shown.endsWith(QStringLiteral(".mov")), row.keepsEnd);
        EXPECT_EQ(text.toolTip(), row.narrow ? path : QString());
    }
}

TEST(ElidedText, aWiderViewDropsTheTooltipAndLineBreaksShowAsSpaces)
{
    kit::ElidedText text;
    text.setText(QStringLiteral("Ana\nSilva"));
    text.show();
    EXPECT_EQ(text.text(), QStringLiteral("Ana Silva"));
    text.resize(text.minimumSizeHint().width(), text.sizeHint().height());
    EXPECT_EQ(text.toolTip(), QStringLiteral("Ana Silva"));
    text.resize(text.sizeHint());
    EXPECT_EQ(text.shownText(), QStringLiteral("Ana Silva"));
    EXPECT_TRUE(text.toolTip().isEmpty());
}

// A line as tall as its font's height clipped the underscore of "screens_tests" at small sizes; the
// widget at its own size must show every pixel the line draws on an open canvas.
TEST(ElidedText, showsTheWholeLineDownToTheUnderscoreAtEverySize)
{
    const QString line = QStringLiteral("~/tmp/screens_tests-zbYCZL/my_video_1.mp4");
    const QRgb background = qRgb(0, 0, 0);
    for (kit::TextRole role : {kit::TextRole::small, kit::TextRole::caption, kit::TextRole::subheadline,
                               kit::TextRole::callout, kit::TextRole::body, kit::TextRole::title2}) {
        SCOPED_TRACE(kit::pixelSize(role));
        kit::ElidedText text(kit::font(role), Qt::ElideMiddle);
        text.setText(line);
        text.resize(text.sizeHint());
        QImage shown(text.size(), QImage::Format_RGB32);
        shown.fill(background);
        text.render(&shown, {}, {}, QWidget::RenderFlags());

        QImage open(text.width() + 20, 4 * text.height(), QImage::Format_RGB32);
        open.fill(background);
        QPainter painter(&open);
        painter.setFont(text.font());
        painter.setPen(text.palette().color(QPalette::Active, QPalette::WindowText));
        painter.drawText(QPointF(0, 2 * text.height()), line);
        painter.end();

        EXPECT_FALSE(text.isElided());
        EXPECT_EQ(inkedPixels(shown, background), inkedPixels(open, background));
    }
}
