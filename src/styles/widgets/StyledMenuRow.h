#pragma once

// One row of a built styled menu (StyledPopUpButton.h), in the order the menu shows them: the
// pull-down's title, a section's header, a section's item, the separator before the extras, an
// extra. The same list fills the list's model and is what the debug dump draws.
//
// In the list's model every row carries its values in these roles.

#include <QFont>
#include <QImage>
#include <QString>

#include <optional>

struct StyledMenuRow
{
    enum class Kind { title, header, item, separator, extra };
    enum Role {
        idRole = Qt::UserRole, // QString: an item's id, "extra:n" for the n-th extra, else empty
        kindRole, // int: the Kind
        imageRole, // QImage: the row's image (Qt::DecorationRole holds it as a QIcon)
    };

    Kind kind = Kind::item;
    QString title;
    std::optional<QFont> font;
    QImage image;
    bool checked = false;
    QString id;
    // The extra's offset among the menu's extras; -1 for every other kind.
    qsizetype extra = -1;

    bool choosable() const { return kind == Kind::item || kind == Kind::extra; }
};
