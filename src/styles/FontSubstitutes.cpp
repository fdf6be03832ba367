#include "FontSubstitutes.h"

#include <QString>

#include <algorithm>

namespace {

constexpr FontSubstitute kSubstitutes[] = {
    // The program's own fonts draw as themselves; a few files carry a plainer name than the
    // variable-font instances the presets name.
    {"InstrumentSans-Regular_SemiBold", "InstrumentSans-SemiBold", "system:semibold"},
    {"Gabarito-Regular_SemiBold", "Gabarito-SemiBold", "system:semibold"},
    {"BebasNeue-Regular", "BebasNeue-Regular", "system:regular"},
    {"Neonderthaw-Regular", "Neonderthaw-Regular", "system:regular"},
    {"CourierPrime-Regular", "CourierPrime-Regular", "mono:regular"},
    {"CourierPrime-Bold", "CourierPrime-Bold", "mono:bold"},
    {"Anton-Regular", "Anton-Regular", "system:regular"},
    {"AnticDidone-Regular", "AnticDidone-Regular", "system:regular"},
    {"CormorantGaramond-SemiBold", "CormorantGaramond-SemiBold", "system:semibold"},
    {"Lexend-SemiBold", "Lexend-SemiBold", "system:semibold"},
    {"MarckScript-Regular", "MarckScript-Regular", "system:regular"},
    {"JetBrainsMonoRoman-Medium", "JetBrainsMono-Medium", "mono:medium"},
    {"Coiny-Regular", "Coiny-Regular", "system:regular"},
    {"Quicksand-Bold", "Quicksand-Bold", "system:bold"},
    {"GravitasOne", "GravitasOne", "system:regular"},
    {"FjallaOne-Regular", "FjallaOne-Regular", "system:regular"},
    {"CaveatRoman-Bold", "Caveat-Bold", "system:bold"},
    {"ProtestRevolution-Regular", "ProtestRevolution-Regular", "system:regular"},

    // The system font: Inter, a neo-grotesque drawn for screens like the one it stands for.
    {"system:light", "Inter-Light", ""},
    {"system:regular", "Inter-Regular", ""},
    {"system:medium", "Inter-Medium", ""},
    {"system:semibold", "Inter-SemiBold", ""},
    {"system:bold", "Inter-Bold", ""},
    {"system:heavy", "Inter-ExtraBold", ""},
    // The monospaced system font: JetBrains Mono, which has all six weights.
    {"mono:light", "JetBrainsMono-Light", ""},
    {"mono:regular", "JetBrainsMono-Regular", ""},
    {"mono:medium", "JetBrainsMono-Medium", ""},
    {"mono:semibold", "JetBrainsMono-SemiBold", ""},
    {"mono:bold", "JetBrainsMono-Bold", ""},
    {"mono:heavy", "JetBrainsMono-ExtraBold", ""},

    // Fonts that come with macOS, by kind: geometric sans (Manrope for Avenir Next, League Spartan,
    // a revival of Futura's American copy, for Futura), neo-grotesque (Roboto), flared humanist
    // sans (Linux Biolinum), Didone (GFS Didot), transitional serif (Baskervville; Gelasio, drawn
    // to Georgia's measures) and Menlo's own ancestor, DejaVu Sans Mono.
    {"AvenirNext-Medium", "Manrope-Medium", "system:medium"},
    {"AvenirNext-DemiBold", "Manrope-SemiBold", "system:semibold"},
    {"AvenirNext-Bold", "Manrope-Bold", "system:bold"},
    {"HelveticaNeue-Light", "Roboto-Light", "system:light"},
    {"HelveticaNeue-Medium", "Roboto-Medium", "system:medium"},
    {"HelveticaNeue-Bold", "Roboto-Bold", "system:bold"},
    {"Futura-Medium", "LeagueSpartan-Medium", "system:medium"},
    {"Optima-Regular", "LinBiolinumO", "system:regular"},
    {"Didot", "GFSDidot-Regular", "system:regular"},
    {"Didot-Bold", "GFSDidot-Bold", "system:bold"},
    {"Baskerville-SemiBold", "Baskervville-SemiBold", "system:semibold"},
    {"Georgia", "Gelasio-Regular", "system:regular"},
    {"Menlo-Regular", "DejaVuSansMono", "mono:regular"},
};

} // namespace

std::span<const FontSubstitute> fontSubstitutes()
{
    return kSubstitutes;
}

const FontSubstitute *fontSubstitute(std::span<const FontSubstitute> table, QStringView name)
{
    const auto row = std::find_if(table.begin(), table.end(),
                                  [&](const FontSubstitute &s) { return name == QLatin1String(s.name); });
    return row == table.end() ? nullptr : &*row;
}
