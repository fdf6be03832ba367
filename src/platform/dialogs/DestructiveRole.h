#pragma once

// The mark of an action that destroys something ("Delete", "Reset to Presets", "Move to Trash"): a
// menu item or button so marked is drawn in the theme's destructive red wherever it shows. The
// views mark it; the theme's style does the drawing, so no view chooses the colour.

#include <QObject>
#include <QVariant>

namespace DestructiveRole {

inline constexpr char property[] = "destructive";

inline void mark(QObject &item)
{
    item.setProperty(property, true);
}

inline bool isMarked(const QObject &item)
{
    return item.property(property).toBool();
}

} // namespace DestructiveRole
