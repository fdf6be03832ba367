// The project window at the smallest sizes it allows: its minimum, and a 1280 × 720 frame as the
// window-size option gives it, with the clip inspector beside the preview and the zoom bar clear of
// the picture; and the inspectors'
// lower sections, scrolled into view: a movie's Placement, Level and Export, a text's Box,
// Shadow, Outline and Position.
#include "SceneTest.h"
#include "Scenes.h"
#include "app/widgets/preview/PreviewArea.h"
#include "app/widgets/preview/ViewerZoomBar.h"
#include "app/widgets/window/ContentView.h"
#include "app/widgets/window/ProjectWindow.h"
#include "app/widgets/window/WindowFrame.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"

#include <QScreen>
#include <QScrollBar>
#include <QWindow>

namespace {

using WindowSizeScenes = SceneTest;

// Gives the window back the size and limits it had when made, whatever a scene did to them.
class KeptSize
{
public:
    explicit KeptSize(ProjectWindow &window)
        : m_window(window)
        , m_size(window.size())
        , m_minimum(window.minimumSize())
        , m_contentMinimum(window.centralWidget()->minimumSize())
    {
    }
    ~KeptSize()
    {
        m_window.centralWidget()->setMinimumSize(m_contentMinimum);
        m_window.setMinimumSize(m_minimum);
        m_window.resize(m_size);
        (void)QTest::qWaitFor([&] { return m_window.size() == m_size; }, 10000);
    }
    KeptSize(const KeptSize &) = delete;
    KeptSize &operator=(const KeptSize &) = delete;

private:
    ProjectWindow &m_window;
    QSize m_size, m_minimum, m_contentMinimum;
};

// Scrolls the inspector pane to `fraction` of its length and shoots the window as `name`.
void shootScrolled(const QString &name, ProjectWindow &window, double fraction)
{
    auto *pane = window.findChild<ClipInspectorSidebar *>();
    ASSERT_TRUE(pane) << qPrintable(name) << ": no inspector";
    QScrollBar *bar = pane->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 10000))
        << qPrintable(name) << ": the inspector has nothing below";
    bar->setValue(qRound(bar->maximum() * fraction));
    screens::shoot(name, window);
    bar->setValue(0);
}

// The zoom bar lies beside or below the picture, never over it, and the picture is still one a
// person can work on.
void expectZoomBarBesideThePicture(const QString &name, ProjectWindow &window)
{
    auto *area = window.findChild<PreviewArea *>();
    ASSERT_TRUE(area && area->zoomBar()->isVisible()) << qPrintable(name) << ": no zoom bar";
    const QRect picture = area->preview()->geometry();
    EXPECT_FALSE(picture.intersects(area->zoomBar()->geometry()))
        << qPrintable(name) << ": the zoom bar, at " << area->zoomBar()->x() << ", " << area->zoomBar()->y()
        << ", lies over the picture, " << picture.width() << " × " << picture.height() << " at "
        << picture.x() << ", " << picture.y();
    EXPECT_GE(picture.height(), ContentView::minimumPreviewHeight * 3 / 4) << qPrintable(name);
}

} // namespace

TEST_F(WindowSizeScenes, theSmallestWindowsTheProjectAllows)
{
    ProjectWindow &window = studio->editedVideo();
    KeptSize kept(window);
    window.resize(400, 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() == window.minimumWidth(); }, 10000))
        << "The window kept its width";
    screens::shoot(QStringLiteral("project-minimum"), window);
    expectZoomBarBesideThePicture(QStringLiteral("project-minimum"), window);

    const QRect frame = WindowFrame::centred(QSizeF(1280, 720), window.screen()->availableGeometry());
    WindowFrame::admitFrame(*window.windowHandle(), frame);
    WindowFrame::setFrame(*window.windowHandle(), frame);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().size() == QSize(1280, 720); }, 10000))
        << "The window took " << window.frameGeometry().width() << " × " << window.frameGeometry().height();
    screens::shoot(QStringLiteral("project-frame-1280x720"), window);
    expectZoomBarBesideThePicture(QStringLiteral("project-frame-1280x720"), window);
}

TEST_F(WindowSizeScenes, theInspectorsLowerSections)
{
    ProjectWindow &window = studio->editedVideo();
    state().select(studio->movie());
    shootScrolled(QStringLiteral("project-clip-inspector-middle"), window, 0.5);
    shootScrolled(QStringLiteral("project-clip-inspector-end"), window, 1);
    state().select(studio->text());
    shootScrolled(QStringLiteral("project-text-inspector-middle"), window, 0.5);
    shootScrolled(QStringLiteral("project-text-inspector-end"), window, 1);
    state().select(studio->movie());
}
