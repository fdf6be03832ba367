#pragma once

// A style's small rendered sample. Sized by its user (setFixedSize or a layout). Main thread.

#include "model/CaptionStyle.h"

#include <QString>
#include <QWidget>

class StyleThumbnail : public QWidget
{
    Q_OBJECT
public:
    StyleThumbnail(CaptionStyle style, QString sample, bool centered, QWidget *parent = nullptr);
    void setSample(CaptionStyle style, QString sample);

private:
    CaptionStyle m_style;
    QString m_sample;
};
