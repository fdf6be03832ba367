#include "NewStyle.h"

#include "StyleStore.h"

CaptionStyle newStyle(const StyleStore &styles, bool forText)
{
    // The colours, spacing, box, shadow and outline values not set here are CaptionStyle's own.
    CaptionStyle style;
    style.id = QUuid::createUuid();
    style.name = forText ? styles.uniqueName(QStringLiteral("New Favorite")) : QStringLiteral("New Style");
    style.fontName
        = forText ? QStringLiteral("InstrumentSans-Regular_SemiBold") : QStringLiteral("system:semibold");
    style.fontSize = forText ? 76 : 54;
    style.maxWidthFraction = forText ? 0.9 : 0.84;
    style.backgroundEnabled = !forText;
    style.shadowEnabled = forText;
    return style;
}
