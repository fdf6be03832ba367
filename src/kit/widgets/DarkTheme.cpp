/*
 * Gives the application a ThemeStyle made from Fusion, which it then owns, and the dark palette.
 */
#include "DarkTheme.h"

#include "ThemeStyle.h"
#include "kit/Palette.h"

#include <QApplication>
#include <QStyleFactory>

namespace kit {

void applyDarkTheme(QApplication &application)
{
    application.setStyle(new ThemeStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    application.setPalette(darkPalette());
}

} // namespace kit
