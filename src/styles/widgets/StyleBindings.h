#pragma once

// Bindings derived from the binding of a whole style, for the controls of the style editor. Each
// reads the style afresh and writes a copy of it with one value changed, so two controls never
// write back a stale copy of each other's field.
//
// Threads: main thread.

#include "Binding.h"
#include "model/overlays/CaptionStyle.h"

class StyleStore;

// One field of the style.
template<class T> Binding<T> styleField(const Binding<CaptionStyle> &style, T CaptionStyle::*field)
{
    return {[style, field] { return style.get().*field; },
            [style, field](const T &value) {
                CaptionStyle next = style.get();
                next.*field = value;
                style.set(next);
            }};
}

// The alpha of one colour of the style; writing keeps its red, green and blue.
Binding<double> colorAlpha(const Binding<CaptionStyle> &style, RGBAColor CaptionStyle::*color);

// Whether the store's default is this style; an absent default reads false. Writing true makes it
// the default; writing false does nothing, since taking the default away leaves the store none.
Binding<bool> isDefaultStyle(StyleStore &styles, const Binding<CaptionStyle> &style);
