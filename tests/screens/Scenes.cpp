#include "Scenes.h"
#include "Studio.h"
#include "inspectors/widgets/RangeStrip.h"
#include "kit/Palette.h"
#include "media/Preview.h"
#include "timeline/TimelineServices.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/widgets/TrackHeaderColumn.h"
#include "viewer/widgets/LevelMeter.h"
#include "viewer/widgets/PlayerHostView.h"
#include "viewer/widgets/RatioToggle.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace screens {
namespace {

// Page contents of a scroll area are cut by its viewport on purpose, and so are the track headers
// that the header column moves with the timeline's scroll.
bool onScrolledPage(const QWidget &widget, const QWidget &window)
{
    for (const QWidget *page = widget.parentWidget(); page && page != &window; page = page->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(page->parentWidget());
        if ((area && area->viewport() == page) || qobject_cast<const TrackHeaderColumn *>(page))
            return true;
    }
    return false;
}

// The nearest scroll area whose page holds `widget`, if one that scrolls only up and down does:
// its page is cut at the foot on purpose, but what runs past its sides no scroll bar brings back.
const QAbstractScrollArea *upAndDownArea(const QWidget &widget, const QWidget &window)
{
    for (const QWidget *page = widget.parentWidget(); page && page != &window; page = page->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(page->parentWidget());
        if (area && area->viewport() == page)
            return area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? area : nullptr;
    }
    return nullptr;
}

QString describe(const QWidget &widget)
{
    QString text;
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget))
        text = button->text();
    else if (const auto *label = qobject_cast<const QLabel *>(&widget))
        text = label->text();
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        name += QLatin1Char('#') + widget.objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" “%1”").arg(text.left(40));
    return name;
}

QString describe(const QRect &rect)
{
    return QStringLiteral("%1×%2 at (%3, %4)")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

// The visible widgets of `window` that reach past its edge or past their parent's.
QStringList cutOff(QWidget &window)
{
    QStringList faults;
    for (QWidget *child : window.findChildren<QWidget *>()) {
        if (!child->isVisible() || child->window() != &window || child->size().isEmpty())
            continue;
        if (onScrolledPage(*child, window)) {
            const QAbstractScrollArea *area = upAndDownArea(*child, window);
            const QWidget *viewport = area ? area->viewport() : nullptr;
            if (!viewport)
                continue;
            const QRect inViewport(child->mapTo(viewport, QPoint(0, 0)), child->size());
            if (inViewport.left() < 0 || inViewport.right() >= viewport->width())
                faults.append(QStringLiteral("%1, %2, reaches past the side of %3's viewport (%4)")
                                  .arg(describe(*child), describe(inViewport), describe(*area),
                                       describe(viewport->rect())));
            continue;
        }
        const QRect inWindow(child->mapTo(&window, QPoint(0, 0)), child->size());
        QWidget *parent = child->parentWidget();
        if (!window.rect().contains(inWindow))
            faults.append(QStringLiteral("%1, %2, reaches past the window's edge (%3)")
                              .arg(describe(*child), describe(inWindow), describe(window.rect())));
        else if (parent != &window && !parent->rect().contains(child->geometry()))
            faults.append(QStringLiteral("%1, %2, reaches past its parent %3 (%4)")
                              .arg(describe(*child), describe(child->geometry()), describe(*parent),
                                   describe(parent->rect())));
    }
    return faults;
}

// The word-wrapped labels of `window` given less height than their lines take, whose last line
// is cut at the foot: a footer that wrapped onto another line in a sheet that kept its height.
QStringList cutText(const QWidget &window)
{
    QStringList cut;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->isVisible() || label->window() != &window || !label->wordWrap()
            || label->text().isEmpty())
            continue;
        if (const int lines = label->heightForWidth(label->width()); label->height() < lines)
            cut.append(QStringLiteral("%1 has %2 of the %3 pixels its lines take")
                           .arg(describe(*label))
                           .arg(label->height())
                           .arg(lines));
    }
    return cut;
}

// Fewer than three colours on a grid of every other pixel: nothing drawn but a fill.
bool blank(const QImage &picture)
{
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 2) {
        for (int x = 0; x < picture.width(); x += 2) {
            colours.insert(picture.pixel(x, y));
            if (colours.size() >= 3)
                return false;
        }
    }
    return true;
}

// The window a scene is seen over: a sheet's parent window, the window a menu opened from.
QWidget *owner(QWidget &window)
{
    if (window.parentWidget())
        return window.parentWidget()->window();
    return window.windowType() == Qt::Popup ? QApplication::activeWindow() : nullptr;
}

// The work a scene still waits for before it shows what it is: a wrapped label's lines not laid
// out yet (each layout between it and its window takes a turn of the loop), a range strip's tiles
// not made yet, poster frames still on their way to the timeline's clips, a still preview whose
// frame for the player's time is not painted yet, a ratio picker still folding or unfolding.
// The level meters the window shows; a meter is no QObject of a class of its own.
QList<const LevelMeter *> levelMeters(const QWidget &window)
{
    QList<const LevelMeter *> meters;
    for (const QWidget *widget : window.findChildren<QWidget *>(QStringLiteral("LevelMeter"))) {
        if (const auto *meter = dynamic_cast<const LevelMeter *>(widget); meter && meter->isVisible())
            meters.append(meter);
    }
    return meters;
}

// A meter given a level shows it: a quarter of the way along its bar, where the bar is still the
// meter's safe green, the picture has that green. A bar too short to leave its rounded end is
// not looked at.
QStringList unlitMeters(const QWidget &window, const QImage &picture, QPoint pictureOrigin)
{
    QStringList faults;
    const QColor safe = kit::colour(kit::Colour::success);
    for (const LevelMeter *meter : levelMeters(window)) {
        const double bar = meter->width() * meter->level();
        if (bar < 4.0 * meter->height())
            continue;
        const QPoint global = meter->mapToGlobal(QPoint(int(bar / 4), meter->height() / 2));
        const QPoint spot = (global - pictureOrigin) * picture.devicePixelRatio();
        const QColor seen = picture.pixelColor(spot);
        const int apart = std::max({std::abs(seen.red() - safe.red()), std::abs(seen.green() - safe.green()),
                                    std::abs(seen.blue() - safe.blue())});
        if (apart > 8)
            faults.append(QStringLiteral("%1 was given the level %2 but its bar shows %3, not %4")
                              .arg(describe(*meter))
                              .arg(meter->level(), 0, 'f', 2)
                              .arg(seen.name(), safe.name()));
    }
    return faults;
}

QStringList pending(const QWidget &window)
{
    QStringList waiting = cutText(window);
    for (const LevelMeter *meter : levelMeters(window)) {
        // A live input moves the level a little with every buffer; the bar is settled near it.
        if (std::abs(meter->shownLevel() - meter->level()) > 0.01)
            waiting.append(QStringLiteral("the level meter's glide"));
    }
    for (RatioToggle *ratio : window.findChildren<RatioToggle *>()) {
        if (ratio->isVisible() && ratio->motion().isMoving())
            waiting.append(QStringLiteral("the ratio picker's motion"));
    }
    for (const RangeStrip *strip : window.findChildren<RangeStrip *>()) {
        if (strip->isVisible() && !strip->isComplete())
            waiting.append(QStringLiteral("the range strip's tiles"));
    }
    if (thumbnails(Studio::get().state()).isBusy())
        waiting.append(QStringLiteral("the clips' poster frames"));
    const PlayerController &player = preview(Studio::get().state()).player;
    const MediaPlayer &media = player.mediaPlayer();
    if (!media.hasItem() || player.isPlaying())
        return waiting;
    const std::optional<MediaPlayer::ShownFrame> &shown = media.shownFrame();
    for (const PlayerHostView *host : window.findChildren<PlayerHostView *>()) {
        if (host->isVisible()
            && !(shown && std::abs(shown->time - media.currentTime()) < 1.0 / 600
                 && host->paintedPicture() == shown->frame.image().cacheKey()))
            waiting.append(QStringLiteral("the preview's frame"));
    }
    return waiting;
}

QImage grab(QScreen &screen, const QRect &area)
{
    return screen.grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
}

} // namespace

QString folder()
{
    static const QString path = [] {
        const QString chosen = qEnvironmentVariable("VISTREL_SCREENS_DIR");
        const QString made
            = chosen.isEmpty() ? QDir::temp().filePath(QStringLiteral("vistrel-screens")) : chosen;
        QDir().mkpath(made);
        std::printf("Screenshots in %s\n", qPrintable(QDir(made).absolutePath()));
        std::fflush(stdout);
        return QDir(made).absolutePath();
    }();
    return path;
}

void shoot(const QString &name, QWidget &subject, QWidget *over)
{
    QWidget &window = *subject.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << qPrintable(name) << ": the window never showed";
    QScreen &screen = *window.screen();
    // The area is taken again at each grab: a window may still take its size while it settles.
    const auto sceneArea = [&] {
        QRect area = window.frameGeometry();
        if (QWidget *under = over ? over : owner(window); under && under != &window && under->isVisible())
            area |= under->frameGeometry();
        return area & screen.geometry();
    };

    // Settled once the work it waits for is done, in the scene's window and the one it is seen
    // over; then what is left to paint is painted and the screen grabbed.
    QWidget *const seenOver = over ? over : owner(window);
    QStringList waiting;
    const bool settled = QTest::qWaitFor(
        [&] {
            waiting = pending(window);
            if (seenOver && seenOver != &window && seenOver->isVisible())
                waiting += pending(*seenOver);
            return waiting.isEmpty();
        },
        30000);
    EXPECT_TRUE(settled) << qPrintable(name) << ": still waiting for " << qPrintable(waiting.join(", "));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QRect area = sceneArea();
    const QImage picture = grab(screen, area);
    const QString path = QDir(folder()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(picture.save(path)) << qPrintable(path);

    const QRect own = window.frameGeometry().translated(-area.topLeft()) & picture.rect();
    EXPECT_FALSE(blank(picture.copy(own))) << qPrintable(name) << ": the picture is blank";
    const QStringList unlit = unlitMeters(window, picture, area.topLeft());
    EXPECT_TRUE(unlit.isEmpty()) << qPrintable(name) << ":\n  "
                                 << qPrintable(unlit.join(QStringLiteral("\n  ")));
    if (window.windowType() == Qt::Popup) {
        EXPECT_TRUE(screen.availableGeometry().contains(window.geometry()))
            << qPrintable(name) << ": the pop-up, " << qPrintable(describe(window.geometry()))
            << ", does not fit on the screen";
        // Menus and lists may reach past their window; a panel that pops up stays over it.
        QWidget *under = over ? over : owner(window);
        if (!qobject_cast<QMenu *>(&window) && !window.inherits("QComboBoxPrivateContainer") && under)
            EXPECT_TRUE(under->frameGeometry().contains(window.geometry()))
                << qPrintable(name) << ": the panel, " << qPrintable(describe(window.geometry()))
                << ", reaches past its window (" << qPrintable(describe(under->frameGeometry())) << ")";
    } else {
        // An empty title shows as the program's name.
        const QString title = window.windowTitle();
        EXPECT_FALSE(title.trimmed().isEmpty()) << qPrintable(name) << ": the window has no title";
        EXPECT_NE(title, QStringLiteral("vistrel")) << qPrintable(name) << ": titled with the program's name";
        EXPECT_NE(title, QCoreApplication::applicationName()) << qPrintable(name);
    }
    // The window seen under a menu, a panel or a sheet is in the picture too: a toolbar button
    // that a pop-up's window pushes past its edge shows only there.
    QStringList faults = cutOff(window);
    if (QWidget *under = over ? over : owner(window); under && under != &window && under->isVisible())
        faults += cutOff(*under);
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(name) << ":\n  "
                                  << qPrintable(faults.join(QStringLiteral("\n  ")));
}

bool shootPopup(const QString &name, const std::function<void()> &open, QWidget *over)
{
    QWidget *const before = QApplication::activePopupWidget();
    bool shot = false;
    // The pop-up may run a loop of its own until it closes; the watch runs in that loop too.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup || popup == before || !popup->isVisible())
            return;
        watch.stop();
        shoot(name, *popup, over);
        shot = true;
        popup->close();
    });
    watch.start();
    open();
    (void)QTest::qWaitFor([&] { return shot; }, 10000);
    watch.stop();
    return shot;
}

QSet<QWidget *> shownWindows()
{
    QSet<QWidget *> shown;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
            shown.insert(widget);
    }
    return shown;
}

QWidget *newWindow(const QSet<QWidget *> &before, const QMetaObject &kind)
{
    QWidget *found = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            for (QWidget *shown : shownWindows() - before) {
                if (kind.cast(shown))
                    found = shown;
            }
            return found != nullptr;
        },
        30000);
    return found;
}

} // namespace screens
