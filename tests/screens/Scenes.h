#pragma once

// The screenshot suite's camera. A scene is a window, sheet, menu or alert of the editor brought up
// in a realistic state; once the test has waited for that state, shoot() waits until the work the
// scene has pending is done (a wrapped label's lines laid out, a range strip's tiles made, the
// timeline's poster frames arrived, a still preview's frame for the player's time painted, a level
// meter's bar at its level), keeps a
// picture of it as <name>.png in the suite's folder, and checks what a picture shows and a person would call
// a fault:
// - the scene's own area is not blank or one colour;
// - its window has a title of its own, not the program's name;
// - no word-wrapped text is cut at its foot: once settled, every such label has the height its
//   lines take;
// - every visible widget lies inside its window and inside its parent, so nothing is cut off at an
//   edge (the pages of scroll areas are left out: they are meant to be cut by their viewport, though
//   a page that scrolls only up and down keeps everything on it within its viewport's sides), in
//   the scene's window and in the window it is seen over;
// - a menu or pop-up list fits on the screen, and a panel that pops up stays over its window.
// - a level meter that was given a level shows its bar (the picture waits for the bar's glide).
// The picture takes the scene's window and the window it belongs to, so a sheet or a menu is seen
// over what it opens from.

#include <QSet>
#include <QString>

#include <functional>

class QMenu;
struct QMetaObject;
class QWidget;

namespace screens {

// Where the pictures go: VISTREL_SCREENS_DIR when set, else a folder of the test's temporary
// folder; made, and printed once.
QString folder();

// Keeps the scene `name` of `subject` (a window, or a pop-up) seen over `over`, else over the
// window it belongs to, and checks it.
void shoot(const QString &name, QWidget &subject, QWidget *over = nullptr);

// Runs `open`, which pops up a menu or a pop-up list (in a loop of its own or not), shoots it as
// `name` once it shows and closes it; false when nothing popped up.
bool shootPopup(const QString &name, const std::function<void()> &open, QWidget *over = nullptr);

// The editor's windows that show now, menus and tooltips aside.
QSet<QWidget *> shownWindows();

// Waits for a window of this kind that is not among `before` to show, and gives it; none when
// none showed. Another window showing first (a tooltip's, a completer's) is passed over.
QWidget *newWindow(const QSet<QWidget *> &before, const QMetaObject &kind);

} // namespace screens
