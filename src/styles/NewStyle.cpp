#include "NewStyle.h"

#include "StyleStore.h"

CaptionStyle newStyle(const StyleStore &styles, bool forText)
{
    CaptionStyle style;
    style.id = QUuid::createUuid();
    style.name = forText ? styles.uniqueName(QStringLiteral("New Favorite")) : QStringLiteral("New Style");
    style.fontName
        = forText ? QStringLiteral("InstrumentSans-Regular_SemiBold") : QStringLiteral("system:semibold");
    style.fontSize = forText ? 76 : 54;
    style.textColor = {1, 1, 1, 1};
    style.uppercase = false;
    style.letterSpacing = 0;
    style.maxWidthFraction = forText ? 0.9 : 0.84;
    style.backgroundEnabled = !forText;
    style.backgroundColor = {0, 0, 0, 0.55};
    style.cornerRadius = 18;
    style.padding = 20;
    style.shadowEnabled = forText;
    style.shadowOpacity = 0.6;
    style.shadowRadius = 10;
    style.outlineEnabled = false;
    style.strokeColor = {0, 0, 0, 1};
    style.strokeWidth = 4;
    return style;
}
