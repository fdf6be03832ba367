#pragma once

// The timeline's fixed colours. They do not follow the desktop's theme: the timeline is always
// dark, whatever the panels around it show.

#include <QColor>
#include <QList>

namespace timeline::Palette {

inline QColor rgb(double r, double g, double b, double a = 1)
{
    return QColor::fromRgbF(r, g, b, a);
}
inline QColor grey(double white, double a)
{
    return QColor::fromRgbF(white, white, white, a);
}

inline QColor background()
{
    return rgb(0.075, 0.075, 0.08);
}
inline QColor track()
{
    return rgb(0.11, 0.11, 0.12);
}
inline QColor clip()
{
    return rgb(0.2, 0.2, 0.22);
}
inline QColor tilePlaceholder()
{
    return rgb(0.16, 0.16, 0.18);
}
// Audio clips take these by the audio track's position: teal, violet, orange, blue.
inline const QList<QColor> &audio()
{
    static const QList<QColor> colours {rgb(0.13, 0.68, 0.62), rgb(0.52, 0.4, 0.96), rgb(0.93, 0.55, 0.22),
                                        rgb(0.22, 0.56, 0.93)};
    return colours;
}
inline QColor wave()
{
    return grey(1, 0.85);
}
inline QColor caption()
{
    return rgb(0.3, 0.42, 0.62);
}
inline QColor text()
{
    return rgb(0.72, 0.34, 0.56);
}
inline QColor placeholder()
{
    return rgb(0.16, 0.16, 0.17);
}
inline QColor placeholderBorder()
{
    return grey(1, 0.28);
}
inline QColor lockedTrack()
{
    return rgb(0.13, 0.12, 0.11);
}
inline QColor recording()
{
    return rgb(1, 0.27, 0.23, 0.9);
}
inline QColor selection()
{
    return grey(1, 1);
}
inline QColor playhead()
{
    return grey(1, 1);
}
inline QColor insertion()
{
    return rgb(1, 0.84, 0.04);
}
// The level line at 100 %, and at any other volume.
inline QColor levelLine()
{
    return grey(1, 0.85);
}
inline QColor levelLineChanged()
{
    return rgb(1, 0.84, 0.04, 0.95);
}

} // namespace timeline::Palette
