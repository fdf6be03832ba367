/*
 * Turns colour roles into fixed values through one switch, on which the rest builds: the second
 * colour function scales a role's opacity, and darkPalette hands the roles to Qt. Audio lanes take
 * their hues from a small table of their own, by position rather than role. Nothing here changes
 * after it is built, so the same arguments give the same colour at any time.
 */
#include "Palette.h"

#include <QPalette>

#include <array>

namespace kit {

namespace {

// Channels run from 0 to 255, but alpha is a fraction from 0 to 1.
QColor rgb(int r, int g, int b, double alpha = 1.0)
{
    QColor colour(r, g, b);
    colour.setAlphaF(float(alpha));
    return colour;
}

QColor white(double alpha)
{
    return rgb(0xff, 0xff, 0xff, alpha);
}

} // namespace

QColor colour(Colour role)
{
    // The four text tones share these channels and differ only in opacity, so an edit here moves
    // them all together.
    constexpr int text[] = {0xe8, 0xe8, 0xea};
    // There is no default case, so a compiler that checks switches over enums can point out a new
    // role left without a colour. A value outside the enum reaches the end and gives an invalid
    // QColor.
    switch (role) {
    case Colour::canvas:
        return rgb(0x13, 0x13, 0x14);
    case Colour::field:
        return rgb(0x16, 0x17, 0x19);
    case Colour::panel:
        return rgb(0x1b, 0x1b, 0x1d);
    case Colour::window:
        return rgb(0x1e, 0x1f, 0x22);
    case Colour::raised:
        return rgb(0x2b, 0x2d, 0x31);
    case Colour::control:
        return rgb(0x34, 0x35, 0x39);
    case Colour::separator:
        return rgb(0x3a, 0x3c, 0x41);
    case Colour::sampleTop:
        return rgb(0x8c, 0x80, 0x7a);
    case Colour::sampleBottom:
        return rgb(0x1f, 0x1f, 0x26);
    case Colour::text:
        return rgb(text[0], text[1], text[2]);
    case Colour::textSecondary:
        return rgb(text[0], text[1], text[2], 0.6);
    case Colour::textTertiary:
        return rgb(text[0], text[1], text[2], 0.4);
    case Colour::textQuaternary:
        return rgb(text[0], text[1], text[2], 0.22);
    case Colour::bright:
        return white(1.0);
    case Colour::videoBlack:
        return rgb(0, 0, 0);
    case Colour::fillSubtle:
        return white(0.05);
    case Colour::fill:
        return white(0.10);
    case Colour::fillPressed:
        return white(0.18);
    case Colour::border:
        return white(0.16);
    // Accent and selection share one value; giving either its own colour means splitting these
    // cases.
    case Colour::accent:
    case Colour::selection:
        return rgb(0x3d, 0x8b, 0xfd);
    case Colour::accentPressed:
        return rgb(0x2f, 0x6f, 0xd0);
    case Colour::destructive:
        return rgb(0xff, 0x45, 0x3a);
    case Colour::warning:
        return rgb(0xff, 0x9f, 0x0a);
    case Colour::insertion:
        return rgb(0xff, 0xd6, 0x0a);
    case Colour::success:
        return rgb(0x32, 0xd7, 0x4b);
    case Colour::captionLane:
        return rgb(0x4d, 0x6b, 0x9e);
    case Colour::textLane:
        return rgb(0xb8, 0x57, 0x8f);
    case Colour::lockedLane:
        return rgb(0x21, 0x1f, 0x1c);
    case Colour::reelsGuide:
        return rgb(0xff, 0x6b, 0x6b);
    case Colour::feedGuide:
        return rgb(0xff, 0xcc, 0x33);
    case Colour::gridGuide:
        return rgb(0x66, 0xd9, 0xff);
    case Colour::squareGuide:
        return rgb(0xd9, 0x99, 0xff);
    case Colour::magicStart:
        return rgb(0xf2, 0x8c, 0xd9);
    case Colour::magicEnd:
        return rgb(0x8c, 0x80, 0xff);
    case Colour::shadow:
        return rgb(0, 0, 0);
    }
    return {};
}

QColor colour(Colour role, double alpha)
{
    QColor chosen = colour(role);
    // Multiplies the role's opacity instead of replacing it: textSecondary at 0.5 becomes 0.6 ×
    // 0.5 = 0.3, while an opaque role such as shadow at 0.2 becomes simply 0.2.
    chosen.setAlphaF(float(chosen.alphaF() * alpha));
    return chosen;
}

QColor audioLane(int index)
{
    static const std::array<QColor, 4> hues {rgb(0x21, 0xad, 0x9e), rgb(0x85, 0x66, 0xf5),
                                             rgb(0xed, 0x8c, 0x38), rgb(0x38, 0x8f, 0xed)};
    const int count = int(hues.size());
    // In C++ the remainder takes the sign of the index, so count is added before the second
    // remainder. Index 5 gives 1, and index -1 gives -1 + 4 = 3, the last hue, where a single
    // remainder would read outside the array.
    return hues[size_t(((index % count) + count) % count)];
}

QPalette darkPalette()
{
    const QColor text = colour(Colour::text);
    // Qt blends no alpha into disabled or placeholder text on every style: those take the opaque
    // mix of the secondary tone over the window.
    const QColor opaqueMuted = rgb(0x8a, 0x8d, 0x93);
    QPalette palette;
    // Without a group, setColor writes the active, inactive and disabled colours alike. The
    // disabled overrides further down must therefore come after these calls, or they would be
    // overwritten.
    palette.setColor(QPalette::Window, colour(Colour::window));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, colour(Colour::field));
    palette.setColor(QPalette::AlternateBase, colour(Colour::raised));
    palette.setColor(QPalette::ToolTipBase, colour(Colour::raised));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, opaqueMuted);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, colour(Colour::raised));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, colour(Colour::bright));
    palette.setColor(QPalette::Highlight, colour(Colour::selection));
    palette.setColor(QPalette::HighlightedText, colour(Colour::bright));
    palette.setColor(QPalette::Link, colour(Colour::accent));
    palette.setColor(QPalette::Mid, colour(Colour::separator));
    palette.setColor(QPalette::Dark, colour(Colour::field));
    palette.setColor(QPalette::Shadow, colour(Colour::shadow));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, opaqueMuted);
    // Fusion etches disabled text with the light colour: on a dark menu that reads as bold, not dim.
    palette.setColor(QPalette::Disabled, QPalette::Light, Qt::transparent);
    return palette;
}

} // namespace kit
