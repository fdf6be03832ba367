// Draws every text preset's name, then every caption preset's name, in the preset's font into a PNG,
// with the font name and the face it resolved to beside it, so a person can see that each style draws
// in its own face. Also prints how long registration and font resolution take.
//
// Usage: bench_font_sheet [out.png]   (default font-sheet.png)

#include "styles/CaptionFont.h"
#include "styles/FontRegistry.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1500;
// Leaves room around text that drawSection limits to 64 pixels.
constexpr int kRowHeight = 96;
constexpr int kHeaderHeight = 60;
constexpr int kMargin = 32;

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// QFont holds only what was asked for; QFontInfo tells what was matched, so a fallback shows up as
// a different family after the arrow. The three strings go in with one call, so a percent sign in
// one name cannot be taken for the marker of another.
QString faceText(const CaptionStyle &style, const QFont &font)
{
    const QFontInfo drawn(font);
    return QStringLiteral("%1  \u2192  %2 %3 (%4)")
        .arg(style.fontName.isEmpty() ? QStringLiteral("\"\"") : style.fontName, drawn.family(),
             drawn.styleName())
        .arg(drawn.weight());
}

// Draws a heading and one row for each style from top downwards, and returns the y below the last
// row, where main starts the next section.
int drawSection(QPainter &painter, int top, const QString &title, const QList<CaptionStyle> &styles)
{
    painter.setFont(nsFont(CaptionStyle::placeholder(), 0.5));
    painter.setPen(QColor(90, 90, 90));
    painter.drawText(QRect(kMargin, top, kWidth, kHeaderHeight), Qt::AlignVCenter, title);
    top += kHeaderHeight;
    CaptionStyle note;
    note.fontName = QStringLiteral("system:regular");
    note.fontSize = 20;
    // A style of size 128 is drawn at scale 0.5, one of size 40 at scale 1. The size must not be
    // zero.
    for (const CaptionStyle &style : styles) {
        // Shown at most 64 pixels high so the long names fit their column.
        const QFont font = nsFont(style, std::min(1.0, 64.0 / style.fontSize));
        painter.setPen(Qt::black);
        painter.setFont(font);
        painter.drawText(QRect(kMargin, top, 620, kRowHeight), Qt::AlignVCenter, style.name);
        painter.setPen(QColor(70, 70, 70));
        painter.setFont(nsFont(note, 1));
        // Gets the very font the name was drawn with, so the face reported is the one seen in this
        // row.
        painter.drawText(QRect(680, top, kWidth - 680, kRowHeight), Qt::AlignVCenter, faceText(style, font));
        painter.setPen(QColor(225, 225, 225));
        painter.drawLine(kMargin, top + kRowHeight, kWidth - kMargin, top + kRowHeight);
        top += kRowHeight;
    }
    return top;
}

// Runs after the sheet is drawn, so the fonts have been used once already and the figure is for
// repeated lookups. The list must not be empty, as its size is a divisor.
void printTimings(const QList<CaptionStyle> &styles, double registrationMs)
{
    constexpr int rounds = 200;
    const auto start = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        // QFontInfo makes Qt match the font, which building a QFont alone may put off.
        for (const CaptionStyle &style : styles)
            QFontInfo(nsFont(style, 1)).family();
    }
    // Milliseconds times 1000 are microseconds: 300 ms over 200 rounds of 30 styles is 50 us each.
    const double perFont = millisecondsSince(start) * 1000 / (rounds * styles.size());
    std::printf("registration: %.1f ms; nsFont + QFontInfo: %.1f us per style\n", registrationMs, perFont);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application is created, which picks its platform then. A platform
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("font-sheet.png");

    // Timed before any preset font is asked for, so the registration is not mixed with lookups.
    const auto start = Clock::now();
    FontRegistry::ensureStyleFonts();
    const double registrationMs = millisecondsSince(start);

    const QList<CaptionStyle> &texts = CaptionStyle::textPresets();
    const QList<CaptionStyle> &captions = CaptionStyle::presets();
    // Must match what drawSection uses: 10 text and 8 caption presets need 120 + 18 * 96 + 64 =
    // 1912 pixels. A change to the row layout there needs the same change here, or the last rows
    // are cut off.
    const int height = 2 * kHeaderHeight + (texts.size() + captions.size()) * kRowHeight + 2 * kMargin;
    QImage image(kWidth, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so the background has to be painted.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int middle = drawSection(painter, kMargin, QStringLiteral("Text presets"), texts);
    drawSection(painter, middle, QStringLiteral("Caption presets"), captions);
    // Ends painting before the image is saved, while the painter would otherwise still be active
    // on it.
    painter.end();

    // The file's suffix chooses the format, so a name without a known one fails here.
    if (!image.save(out)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(out));
        return 1;
    }
    std::printf("wrote %s\n", qPrintable(out));
    printTimings(texts + captions, registrationMs);
    return 0;
}
