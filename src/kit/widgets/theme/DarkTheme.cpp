#include "kit/widgets/theme/DarkTheme.h"

#include "kit/Palette.h"
#include "kit/TypeScale.h"
#include "kit/widgets/theme/ThemeStyle.h"
#include "kit/widgets/theme/WheelGuard.h"

#include <QApplication>
#include <QStyleFactory>

namespace kit {

void applyDarkTheme(QApplication &application)
{
    application.setStyle(new ThemeStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    application.setPalette(darkPalette());
    guardControlsFromWheel(application);
    // Widgets that take no size of the type scale (menus, the file panels) draw in the UI face
    // too, at the desktop's size.
    registerUiFace();
    QFont face = QApplication::font();
    face.setFamilies(uiFamilies());
    application.setFont(face);
}

} // namespace kit
