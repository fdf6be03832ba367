#include "StyleStores.h"

#include "editor/state/AttachedServices.h"
#include "styles/StyleStore.h"

namespace {

// The two stores are of one type; each is attached under a type of its own.
struct CaptionStyleStore
{
    StyleStore store {QStringLiteral("captionStyles.v3"), QStringLiteral("captionStyles.defaultID"),
                      QStringLiteral("captionStyles.seeded.v4"), CaptionStyle::presets()};
};

struct TextStyleStore
{
    StyleStore store {QStringLiteral("textStyles.v1"), QStringLiteral("textStyles.defaultID"),
                      QStringLiteral("textStyles.seeded.v1"), CaptionStyle::textPresets()};
};

} // namespace

void makeStyleStores(const AppState &state)
{
    attached(state).add(std::make_unique<CaptionStyleStore>());
    attached(state).add(std::make_unique<TextStyleStore>());
}

StyleStore &captionStyles(const AppState &state)
{
    return attached(state).at<CaptionStyleStore>().store;
}

StyleStore &textStyles(const AppState &state)
{
    return attached(state).at<TextStyleStore>().store;
}
