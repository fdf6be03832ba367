// Where the project window's pop-ups open when a person clicks their buttons on the real screen:
// the text inspector's Apply Favorite list and the viewer's Guides menu, with the window in the
// middle of the screen and pushed into its bottom-right corner, the favourites scrolled to the
// inspector's foot. Each opens beside its button (under or over it, lined up with one of its
// edges), inside the screen's available area, and no taller than the kit's tallest pop-up, so a
// long list scrolls.
#include "kit/widgets/popups/PopUpPlacement.h"
#include "ChoiceWalk.h"
#include "Screenshot.h"
#include "fixtures/desktop/Screen.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "styles/widgets/StyledPopUpButton.h"
#include "texts/inspector/TextFavoritesRow.h"
#include "viewer/widgets/GuidesMenu.h"

#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <optional>

namespace {

QRect globalFrame(const QWidget &widget)
{
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

class PopUpPlacement : public ChoiceWalk
{
protected:
    // Moves the window, 1000 × 680 or as small above that as it goes, to where `place` puts it in
    // the screen's available area.
    void placeWindow(const std::function<QPoint(const QRect &area, QSize size)> &place)
    {
        const QSize size = QSize(1000, 680).expandedTo(window->minimumSize());
        const QRect wanted(place(window->screen()->availableGeometry(), size), size);
        window->setGeometry(wanted);
        ASSERT_TRUE(desktop::waitUntil([&] { return window->geometry() == wanted; }, 10000))
            << "The window stays at " << window->geometry().x() << ", " << window->geometry().y() << ", "
            << window->width() << " × " << window->height();
    }

    // The favourites at the foot of the text inspector, the text selected.
    QWidget *favoritesAtTheInspectorsFoot()
    {
        state().select(state().project().textTracks().first().clips.first().id);
        TextFavoritesRow *row = nullptr;
        auto *inspector = window->findChild<ClipInspectorSidebar *>();
        if (!inspector
            || !desktop::waitUntil(
                [&] { return (row = window->findChild<TextFavoritesRow *>()) && row->isVisible(); }, 10000))
            return nullptr;
        const int top = row->mapTo(inspector->widget(), QPoint(0, 0)).y();
        inspector->verticalScrollBar()->setValue(top + row->height() - inspector->viewport()->height() + 2);
        return row->pullDown();
    }

    // Clicks the middle of `control` and gives the frame of the pop-up that opens, kept in the
    // picture, then closes it. A tool button's menu runs an event loop of its own while it shows,
    // so the pop-up is looked for from a timer, which that loop runs too.
    static std::optional<QRect> openedFrame(const QWidget &control, const QString &picture)
    {
        std::optional<QRect> frame;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            QWidget *popup = QApplication::activePopupWidget();
            if (frame || !popup || !popup->isVisible())
                return;
            frame = globalFrame(*popup);
            desktop::screenshot(picture);
            popup->close();
        });
        look.start(50);
        desktop::click(control.mapToGlobal(control.rect().center()));
        desktop::waitUntil([&] { return frame && !QApplication::activePopupWidget(); }, 10000);
        return frame;
    }
};

TEST_F(PopUpPlacement, theFavoritesAndTheGuidesOpenBesideTheirButtonsInsideTheScreen)
{
    struct Place
    {
        const char *name;
        std::function<QPoint(const QRect &, QSize)> corner;
    };
    const Place places[] = {
        {"middle",
         [](const QRect &area, QSize size) {
             return area.center() - QPoint(size.width(), size.height()) / 2;
         }},
        {"corner",
         [](const QRect &area, QSize size) {
             return area.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1);
         }},
    };
    struct Control
    {
        const char *name;
        std::function<QWidget *()> find;
    };
    const Control controls[] = {
        {"apply-favorite", [&] { return favoritesAtTheInspectorsFoot(); }},
        {"guides", [&]() -> QWidget * { return window->findChild<GuidesMenu *>(); }},
    };
    for (const Place &place : places) {
        ASSERT_NO_FATAL_FAILURE(placeWindow(place.corner));
        const QRect area = window->screen()->availableGeometry();
        for (const Control &control : controls) {
            SCOPED_TRACE(QStringLiteral("%1 at the %2")
                             .arg(QLatin1String(control.name), QLatin1String(place.name))
                             .toStdString());
            QWidget *button = control.find();
            ASSERT_TRUE(button && button->isVisible());
            const std::optional<QRect> opened = openedFrame(
                *button,
                QStringLiteral("popup-%1-%2").arg(QLatin1String(control.name), QLatin1String(place.name)));
            ASSERT_TRUE(opened) << "Nothing opened";
            const QRect frame = *opened;
            const QRect beside = globalFrame(*button);
            EXPECT_TRUE(area.contains(frame)) << "the pop-up leaves the screen's available area";
            EXPECT_TRUE(frame.top() == beside.bottom() + 1 || frame.bottom() == beside.top() - 1)
                << "the pop-up's top " << frame.top() << " and bottom " << frame.bottom()
                << " do not meet the button's bottom " << beside.bottom() << " or top " << beside.top();
            EXPECT_TRUE(frame.left() == beside.left() || frame.right() == beside.right())
                << "the pop-up runs from " << frame.left() << " to " << frame.right() << ", the button from "
                << beside.left() << " to " << beside.right();
            EXPECT_LE(frame.height(), kit::popUpMaximumHeight);
        }
    }
}

} // namespace
