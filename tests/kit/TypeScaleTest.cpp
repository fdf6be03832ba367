// The type scale draws in the UI face and keeps the desktop's face behind it, whether or not the
// theme has already made the UI face the application's.
#include "kit/TypeScale.h"

#include <QFont>
#include <QGuiApplication>

#include <gtest/gtest.h>

TEST(TypeScale, keepsTheDesktopFaceBehindTheUiFace)
{
    const QFont before = QGuiApplication::font();
    const struct
    {
        QStringList application, expected;
    } cases[] = {
        {{QStringLiteral("DejaVu Sans")}, {QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")}},
        {{QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")},
         {QStringLiteral("Inter"), QStringLiteral("DejaVu Sans")}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.application.join(u',').toStdString());
        QFont application = before;
        application.setFamilies(row.application);
        QGuiApplication::setFont(application);
        EXPECT_EQ(kit::uiFamilies(), row.expected);
        EXPECT_EQ(kit::font(kit::TextRole::body).families(), row.expected);
    }
    QGuiApplication::setFont(before);
}
