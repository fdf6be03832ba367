#include "StyleThumbnail.h"

StyleThumbnail::StyleThumbnail(CaptionStyle, QString, bool, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StyleThumbnail"));
}

void StyleThumbnail::setSample(CaptionStyle, QString)
{
}
