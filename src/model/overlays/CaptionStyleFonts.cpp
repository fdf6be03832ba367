// The fonts the font pickers offer: the program's own fonts, the desktop's general and fixed
// fonts by weight, and the fonts documents made on other systems commonly name.

#include "model/overlays/CaptionStyle.h"

namespace {

using FontOption = CaptionStyle::FontOption;

// Each pair is the label first and the font name second. Both are copied into QStrings in the
// order given, so the pointers need only live through the call.
QList<FontOption> options(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QList<FontOption> list;
    for (const auto &[label, name] : pairs)
        list.append({QString::fromUtf8(label), QString::fromUtf8(name)});
    return list;
}

} // namespace

// The returned reference stays valid for the rest of the run, because the list is a local static
// built on the first call. Every font name in textPresets() also appears here, so a name changed
// in one place has to change in the other.
const QList<FontOption> &CaptionStyle::vistFontOptions()
{
    static const QList<FontOption> list = options({
        {"Classic (Instrument Sans)", "InstrumentSans-Regular_SemiBold"},
        {"Modern (Gabarito)", "Gabarito-Regular_SemiBold"},
        {"Strong (Bebas Neue)", "BebasNeue-Regular"},
        {"Neon (Neonderthaw)", "Neonderthaw-Regular"},
        {"Typewriter (Courier Prime)", "CourierPrime-Regular"},
        {"Typewriter Bold (Courier Prime)", "CourierPrime-Bold"},
        {"Meme (Anton)", "Anton-Regular"},
        {"Elegant (Antic Didone)", "AnticDidone-Regular"},
        {"Literature (Cormorant Garamond)", "CormorantGaramond-SemiBold"},
        {"Directional (Lexend)", "Lexend-SemiBold"},
        {"Signature (Marck Script)", "MarckScript-Regular"},
        {"Editor (JetBrains Mono)", "JetBrainsMonoRoman-Medium"},
        {"Bubble (Coiny)", "Coiny-Regular"},
        {"Deco (Quicksand)", "Quicksand-Bold"},
        {"Poster (Gravitas One)", "GravitasOne"},
        {"Squeeze (Fjalla One)", "FjallaOne-Regular"},
        {"Journal (Caveat)", "CaveatRoman-Bold"},
        {"Ravella (Protest Revolution)", "ProtestRevolution-Regular"},
    });
    return list;
}

// These values pair a family word with a weight, as in "system:heavy" or "mono:medium", instead of
// naming one font. The built-in caption styles store the same strings, so the spelling has to
// match.
const QList<FontOption> &CaptionStyle::systemFontOptions()
{
    static const QList<FontOption> list = options({
        {"System Light", "system:light"},
        {"System Regular", "system:regular"},
        {"System Medium", "system:medium"},
        {"System Semibold", "system:semibold"},
        {"System Bold", "system:bold"},
        {"System Heavy", "system:heavy"},
        {"System Mono", "mono:medium"},
    });
    return list;
}

const QList<FontOption> &CaptionStyle::macFontOptions()
{
    // Didot, Didot Bold, Helvetica Neue Medium and two Avenir Next weights are also the fonts of
    // built-in caption styles in presets().
    static const QList<FontOption> list = options({
        {"Avenir Next Medium", "AvenirNext-Medium"},
        {"Avenir Next Demi Bold", "AvenirNext-DemiBold"},
        {"Avenir Next Bold", "AvenirNext-Bold"},
        {"Helvetica Neue Light", "HelveticaNeue-Light"},
        {"Helvetica Neue Medium", "HelveticaNeue-Medium"},
        {"Helvetica Neue Bold", "HelveticaNeue-Bold"},
        {"Futura Medium", "Futura-Medium"},
        {"Optima", "Optima-Regular"},
        {"Didot", "Didot"},
        {"Didot Bold", "Didot-Bold"},
        {"Baskerville Semibold", "Baskerville-SemiBold"},
        {"Georgia", "Georgia"},
        {"Menlo", "Menlo-Regular"},
    });
    return list;
}

const QList<CaptionStyle::FontGroup> &CaptionStyle::fontGroups()
{
    // Going through the three functions guarantees that each list is built before it is copied
    // here, whichever function is called first.
    static const QList<FontGroup> groups = {
        {QStringLiteral("Vist"), vistFontOptions()},
        {QStringLiteral("System"), systemFontOptions()},
        {QStringLiteral("Mac"), macFontOptions()},
    };
    return groups;
}

const QList<FontOption> &CaptionStyle::fontOptions()
{
    static const QList<FontOption> list = [] {
        QList<FontOption> joined;
        // Flattens the groups in their order: 18 entries, then 7, then 13, so the system fonts
        // start at index 18 and the Mac fonts at 25. A font added to a group shows up here without
        // further work.
        for (const FontGroup &group : fontGroups())
            joined += group.options;
        return joined;
    }();
    return list;
}
