// The wheel over the text inspector scrolls it: the font list, the favourites and the sliders it
// passes under the pointer keep their values and make no undo step, as the program's theme
// guards them (kit/widgets/theme/WheelGuard.h).
#include "TextInspectorFixture.h"

#include "kit/widgets/theme/WheelGuard.h"
#include "styles/widgets/FontPopUp.h"
#include "styles/widgets/StyledPopUpButton.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

struct InspectorWheelTest : TextInspectorTest
{
    // The clip's sections in a short scroll area, as the sidebar holds them.
    void showInPanel(const Clip &shown)
    {
        kit::guardControlsFromWheel(*qApp);
        open(make::project({make::track(TrackKind::text, QStringLiteral("Titles"), {shown})}));
        clip = shown;
        sections = new TextClipSections(state, shown, state.project().tracks.at(0));
        sections->setFixedWidth(222);
        panel.setWidget(sections);
        panel.resize(250, 360);
        panel.show();
        panel.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    }

    // Notches of the wheel, away from the person, over the middle of `widget`.
    static void turnWheel(QWidget &widget, int notches)
    {
        const QPointF global = widget.mapToGlobal(QRectF(widget.rect()).center());
        for (int notch = 0; notch < notches; ++notch) {
            // Qt hands a wheel event made in a test to its receiver alone; one from the window
            // system goes on to the parents of a widget that ignores it, as this one does.
            for (QWidget *receiver = &widget; receiver; receiver = receiver->parentWidget()) {
                QWheelEvent event(receiver->mapFromGlobal(global), global, QPoint(), QPoint(0, -120),
                                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
                event.ignore();
                QApplication::sendEvent(receiver, &event);
                if (event.isAccepted() || receiver->isWindow())
                    break;
            }
        }
    }

    QScrollArea panel;
};

} // namespace

TEST_F(InspectorWheelTest, theWheelOverTheFontListAndASliderScrollsThePanelAndChangesNothing)
{
    showInPanel(text(QStringLiteral("Hi")));
    auto *font = sections->findChild<FontPopUp *>();
    ASSERT_TRUE(font);
    QComboBox *list = font->button()->popUp();
    QSlider *size = child<LabeledSlider>(QStringLiteral("Size"))->slider();
    const TextOverlay before = stored();
    const QStringList steps = undoSteps(state);

    for (QWidget *control : {static_cast<QWidget *>(list), static_cast<QWidget *>(size)}) {
        const int scrolled = panel.verticalScrollBar()->value();
        turnWheel(*control, 3);
        EXPECT_GT(panel.verticalScrollBar()->value(), scrolled) << control->metaObject()->className();
    }
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(undoSteps(state), steps);
}
