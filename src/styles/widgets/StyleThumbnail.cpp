#include "StyleThumbnail.h"

StyleThumbnail::StyleThumbnail(CaptionStyle style, QString sample, bool, QWidget *parent)
    : QWidget(parent)
    , m_style(std::move(style))
    , m_sample(std::move(sample))
{
}

void StyleThumbnail::setSample(CaptionStyle style, QString sample)
{
    m_style = std::move(style);
    m_sample = std::move(sample);
}
