#pragma once

// A sample text drawn in a caption style.

#include "model/CaptionStyle.h"

#include <QString>
#include <QWidget>

// Sized by its user (setFixedSize or a layout).
class StyleThumbnail : public QWidget
{
    Q_OBJECT
public:
    StyleThumbnail(CaptionStyle style, QString sample, bool centered, QWidget *parent = nullptr);
    void setSample(CaptionStyle style, QString sample);
};
