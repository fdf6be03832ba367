#pragma once

// The text inspector's style sliders: for each, its label, the style field it edits, how the value
// reads and where it stands on the slider. Sizes move on a base-2 scale from 8 to 240 points, so
// equal movements change them by equal ratios; the sliders of whole units round what they store,
// and the two fractions (box opacity and shadow strength) keep any value and read as percent.

#include "model/overlays/CaptionStyle.h"

#include <QString>

#include <functional>

enum class TextSlider { size, spacing, opacity, corners, padding, strength, softness, width };

struct TextSliderSpec
{
    QString label;
    double lower = 0;
    double upper = 1;
    std::function<double(const CaptionStyle &)> read;
    std::function<void(CaptionStyle &, double)> write;
    std::function<QString(double)> display;
    std::function<double(double)> toSlider;
    std::function<double(double)> fromSlider;
};

const TextSliderSpec &textSlider(TextSlider slider);
