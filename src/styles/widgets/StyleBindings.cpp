/*
 * Builds two bindings whose closures copy the style binding and read it when called;
 * isDefaultStyle() also holds the store by reference, so the store must outlive that binding.
 */
#include "StyleBindings.h"

#include "styles/StyleStore.h"

Binding<double> colorAlpha(const Binding<CaptionStyle> &style, RGBAColor CaptionStyle::*color)
{
    return {[style, color] { return (style.get().*color).alpha; },
            [style, color](const double &alpha) {
                CaptionStyle next = style.get();
                (next.*color).alpha = alpha;
                style.set(next);
            }};
}

Binding<bool> isDefaultStyle(StyleStore &styles, const Binding<CaptionStyle> &style)
{
    return {[&styles, style] { return styles.defaultStyleID() == style.get().id; },
            [&styles, style](const bool &on) {
                if (on)
                    styles.setDefaultStyleID(style.get().id);
            }};
}
