// The debug opening of styled menus: the menu named by VISTREL_DEBUG_POPUP opens by itself once,
// 3 s after its button first shows, after writing its rows as a PNG to VISTREL_DEBUG_POPUP_FILE.
#include "fixtures/ScopedVariable.h"
#include "kit/Palette.h"
#include "model/overlays/CaptionStyle.h"
#include "styles/widgets/FontPopUp.h"
#include "styles/widgets/StyledMenuRows.h"
#include "styles/widgets/StyledPopUpButton.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

using fixtures::ScopedVariable;

// An upper limit in milliseconds for each wait. The wait ends as soon as its condition holds, so
// only a failing test takes this long.
constexpr int patience = 15000;

// Counts the times a pop-up's list is shown.
class ShowCounter : public QObject
{
public:
    // The filter sits on the window around the list, because that is the widget shown when the
    // pop-up opens. The combo box must exist first, and the counter must be in place before the
    // opening it is to count.
    explicit ShowCounter(QComboBox &combo) { combo.view()->window()->installEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        // Returning false passes the event on, so counting does not stop the list from appearing.
        return false;
    }
};

// A debug opening a moment after the show instead of the usual seconds, while it lives.
struct ShortDebugDelay
{
    // The delay is shared by the whole class, not held by one button, so it has to be put back at
    // the end or later tests would run with 100 ms too.
    ShortDebugDelay() { StyledPopUpButton::replaceDebugDelay(std::chrono::milliseconds(100)); }
    ~ShortDebugDelay() { StyledPopUpButton::replaceDebugDelay({}); }
};

// Reads the same name each time and drops writes, since these tests care only about when the menu
// opens.
Binding<QString> fixedFont()
{
    return {[] { return QStringLiteral("system:bold"); }, [](const QString &) {}};
}

// Each group takes one row for its header and one for each option, so a group of 3 options adds 4
// rows.
int rowsOfFontMenu()
{
    int rows = 0;
    for (const CaptionStyle::FontGroup &group : CaptionStyle::fontGroups())
        rows += 1 + int(group.options.size());
    return rows;
}

} // namespace

TEST(DebugPopUp, theNamedMenuWritesItsRowsAndOpensOnceAfterItFirstShows)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("rows.png"));
    ScopedVariable name("VISTREL_DEBUG_POPUP", QByteArray("font"));
    ScopedVariable file("VISTREL_DEBUG_POPUP_FILE", png.toUtf8());
    const ShortDebugDelay delay;

    QWidget window;
    auto *picker = new FontPopUp(fixedFont(), &window);
    ShowCounter first(*picker->button()->popUp());
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.shows == 1; }, patience));
    // Read as soon as the list has been seen, which works only because the picture is written
    // before the menu opens.
    const QImage rows(png);
    EXPECT_EQ(rows.size(), QSize(420, 40 * rowsOfFontMenu())) << "one band for every row, headers included";
    picker->button()->popUp()->hidePopup();

    // Shown again, it does not open again: a button shown later opens after the moment it would.
    window.hide();
    window.show();
    // A second picker serves as the clock for something that must not happen. It is shown after
    // the first window returns and waits the same delay, so once it has opened, a repeat by the
    // first would already have been counted.
    QWidget later;
    auto *second = new FontPopUp(fixedFont(), &later);
    ShowCounter secondShows(*second->button()->popUp());
    later.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return secondShows.shows == 1; }, patience));
    second->button()->popUp()->hidePopup();
    EXPECT_EQ(first.shows, 1);
}

TEST(DebugPopUp, aPullDownIsNamedByItsTitleAndAnUnwritablePathIsIgnored)
{
    ScopedVariable name("VISTREL_DEBUG_POPUP", QByteArray("Apply Style"));
    ScopedVariable file("VISTREL_DEBUG_POPUP_FILE", QByteArray("/nonexistent-folder/rows.png"));
    const ShortDebugDelay delay;
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    StyledMenu popUpMenu;
    popUpMenu.sections
        = {{QStringLiteral("Looks"), {{QStringLiteral("a"), QStringLiteral("A"), {}, {}, false}}}};
    auto *popUp = new StyledPopUpButton(popUpMenu);
    // Goes into the layout ahead of the pull-down, so if both were scheduled this one would come
    // first and its counter would show it.
    layout->addWidget(popUp);
    StyledMenu pullDownMenu = popUpMenu;
    pullDownMenu.pullDownTitle = QStringLiteral("Apply Style");
    auto *pullDown = new StyledPopUpButton(pullDownMenu);
    layout->addWidget(pullDown);
    ShowCounter popUpShows(*popUp->popUp());
    ShowCounter pullDownShows(*pullDown->popUp());
    window.show();

    ASSERT_TRUE(QTest::qWaitFor([&] { return pullDownShows.shows == 1; }, patience));
    pullDown->popUp()->hidePopup();
    // A pop-up without a title or a given name has an empty debug name, so the variable does not
    // select it.
    EXPECT_EQ(popUp->debugName(), QString());
    EXPECT_EQ(popUpShows.shows, 0) << "scheduled first, it would have opened first";
    // The failed write leaves no file behind, and the wait above has shown that it does not keep
    // the menu from opening either.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/nonexistent-folder/rows.png")));
}

TEST(DebugPopUp, rowDumpDrawsImagesAndTitlesInTheirBands)
{
    QImage red(30, 12, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    StyledMenu menu;
    menu.pullDownTitle = QStringLiteral("Title");
    menu.sections
        = {{QStringLiteral("Header"),
            {{QStringLiteral("a"), QStringLiteral("Sample"), {}, red, false},
             {QStringLiteral("b"), QStringLiteral("Plain"), QFont(QStringLiteral("Serif")), {}, false}}}};
    menu.extras = {{QStringLiteral("More…"), {}}};
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("rows.png"));
    // Calls the writer directly, with no button, delay or environment variable, so only the
    // drawing is tested.
    ASSERT_TRUE(writeStyledMenuRows(styledMenuRows(menu), png));
    const QImage rows = QImage(png).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(rows.size(), QSize(420, 6 * 40)); // title, header, two rows, separator, extra
    const QRgb surface = kit::colour(kit::Colour::raised).rgb();
    EXPECT_EQ(rows.pixel(0, 0), surface);
    // The image is 30 wide and starts at 12, so x 27 is its middle. Band 2 spans y 80 to 119, and
    // its middle, 100, falls inside the 12 rows of the centred image.
    EXPECT_EQ(rows.pixel(12 + 15, 2 * 40 + 20), qRgb(255, 0, 0)) << "the image at x 12, centred in its band";
    EXPECT_EQ(rows.pixel(11, 2 * 40 + 20), surface);
    // Looks for light text inside one band, between two x positions. The threshold of 200 leaves
    // out the red image, whose grey value is only about 87, so it cannot be taken for a title.
    const auto brightIn = [&](int band, int from, int to) {
        for (int y = band * 40; y < band * 40 + 40; ++y) {
            for (int x = from; x < to; ++x) {
                if (qGray(rows.pixel(x, y)) > 200)
                    return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(brightIn(2, 52, 120)) << "the title 10 points after the image";
    // The image ends at 12 + 30 = 42 and the title may begin at 52, so the ten columns between
    // must stay dark.
    EXPECT_FALSE(brightIn(2, 12 + 30, 52));
    EXPECT_TRUE(brightIn(3, 12, 40)) << "without an image the title starts at x 12";
    EXPECT_FALSE(brightIn(4, 0, 420)) << "the separator draws nothing";
}
