/*
 * Restyles the whole application in one call: a Fusion style handed to ThemeStyle together with
 * the destructive red, then a palette built from a few shared shades. Several roles draw on the
 * same shade, so changing one constant moves all the roles that use it.
 */
#include "DarkTheme.h"

#include "ThemeStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace DarkTheme {

void apply(QApplication &application)
{
    const QColor window(0x1e, 0x1f, 0x22), base(0x16, 0x17, 0x19), raised(0x2b, 0x2d, 0x31);
    const QColor text(0xe8, 0xe8, 0xea), muted(0x8a, 0x8d, 0x93), accent(0x3d, 0x8b, 0xfd);
    const QColor destructive(0xff, 0x45, 0x3a);
    // QApplication takes ownership of the style object, so nothing here deletes it.
    application.setStyle(new ThemeStyle(QStyleFactory::create(QStringLiteral("Fusion")), destructive));
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, raised);
    palette.setColor(QPalette::ToolTipBase, raised);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, muted);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, raised);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, accent);
    palette.setColor(QPalette::Mid, QColor(0x3a, 0x3c, 0x41));
    palette.setColor(QPalette::Dark, base);
    palette.setColor(QPalette::Shadow, Qt::black);
    // setColor() without a group writes the active, inactive and disabled groups alike, so these
    // overrides must come after the general roles; placed earlier, they would be overwritten with
    // the normal text colour.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, muted);
    // Fusion etches disabled text with the light colour: on a dark menu that reads as bold, not dim.
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    application.setPalette(palette);
}

} // namespace DarkTheme
