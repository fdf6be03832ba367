// The built-in caption styles and text favourites that seed the two style stores.

#include "model/overlays/CaptionStyle.h"

namespace {

// One line of the style tables below. Rows are filled by position, so the field order is the
// column order; swapping two neighbouring doubles would still compile and quietly change every
// style.
struct Row
{
    const char *name;
    const char *fontName;
    double fontSize;
    RGBAColor textColor;
    bool uppercase;
    double letterSpacing;
    // A fraction, not a length: the tables use 0.84 for captions and 0.9 or 0.92 for texts.
    double maxWidthFraction;
    // A row with its background off still fills the box columns, with dimBox, 18 and 20
    // throughout, so the style carries usable values if the box is switched on later.
    bool backgroundEnabled;
    RGBAColor backgroundColor;
    double cornerRadius;
    double padding;
    // Rows without a shadow likewise carry 0.6 and 10 for opacity and radius.
    bool shadowEnabled;
    double shadowOpacity;
    double shadowRadius;
    // Rows without an outline carry black and 4.
    bool outlineEnabled;
    RGBAColor strokeColor;
    double strokeWidth;
};

constexpr RGBAColor white {1, 1, 1, 1};
constexpr RGBAColor black {0, 0, 0, 1};
// Black at 55 percent opacity. It is the visible box of "Soft Pill" and otherwise the filler
// colour for rows whose background is off.
constexpr RGBAColor dimBox {0, 0, 0, 0.55};
constexpr RGBAColor yellow {1, 0.85, 0.2, 1};

// Copies each row field by field into a full style. A column added to Row has no effect until it
// is copied here too, and a CaptionStyle field with no column keeps its default.
QList<CaptionStyle> makeStyles(std::initializer_list<Row> rows)
{
    QList<CaptionStyle> styles;
    for (const Row &r : rows) {
        CaptionStyle s;
        // The ids are random and made anew in each run. They hold steady within a run only because
        // the callers keep the result in a static, so a built-in style can't be recognised by id
        // across runs.
        s.id = QUuid::createUuid();
        s.name = QString::fromUtf8(r.name);
        s.fontName = QString::fromUtf8(r.fontName);
        s.fontSize = r.fontSize;
        s.textColor = r.textColor;
        s.uppercase = r.uppercase;
        s.letterSpacing = r.letterSpacing;
        s.maxWidthFraction = r.maxWidthFraction;
        s.backgroundEnabled = r.backgroundEnabled;
        s.backgroundColor = r.backgroundColor;
        s.cornerRadius = r.cornerRadius;
        s.padding = r.padding;
        s.shadowEnabled = r.shadowEnabled;
        s.shadowOpacity = r.shadowOpacity;
        s.shadowRadius = r.shadowRadius;
        s.outlineEnabled = r.outlineEnabled;
        s.strokeColor = r.strokeColor;
        s.strokeWidth = r.strokeWidth;
        styles.append(s);
    }
    return styles;
}

} // namespace

// The first row matters beyond its place in the list: SubtitleData starts with it, and decoding a
// track without a style falls back to it. Moving another row to the top changes both, and an empty
// table would break their call to first(). To read a row, "Airy Caps" is 42 in size, upper-case,
// letter spacing 6, width 0.84, no box, a shadow of opacity 0.55 and radius 12, and no outline.
const QList<CaptionStyle> &CaptionStyle::presets()
{
    // clang-format off
    static const QList<CaptionStyle> styles = makeStyles({
        {"Soft Pill", "system:semibold", 52, white, false, 0, 0.84, true, dimBox, 40, 22, false, 0.6, 10, false, black, 4},
        {"Airy Caps", "AvenirNext-Medium", 42, white, true, 6, 0.84, false, dimBox, 18, 20, true, 0.55, 12, false, black, 4},
        {"Editorial", "Didot", 60, white, false, 0, 0.84, false, dimBox, 18, 20, true, 0.6, 14, false, black, 4},
        {"Ink", "HelveticaNeue-Medium", 50, black, false, 0, 0.84, true, {1, 1, 1, 0.92}, 10, 18, false, 0.6, 10, false, black, 4},
        {"Mono", "mono:medium", 38, white, false, 1, 0.84, true, {0, 0, 0, 0.4}, 6, 14, false, 0.6, 10, false, black, 4},
        {"Bold Outline", "system:heavy", 58, white, true, 1, 0.84, false, dimBox, 18, 20, true, 0.35, 6, true, black, 6},
        {"Yellow Pop", "AvenirNext-Bold", 54, yellow, false, 0, 0.84, false, dimBox, 18, 20, false, 0.6, 10, true, black, 5},
        {"Outlined Serif", "Didot-Bold", 60, {0.96, 0.93, 0.86, 1}, false, 0, 0.84, false, dimBox, 18, 20, true, 0.4, 10, true, {0.15, 0.1, 0.08, 1}, 3},
    });
    // clang-format on
    return styles;
}

// Uses the same columns as presets(), but every font name comes from vistFontOptions(). Sizes run
// from 54 to 120, well inside the 8 to 240 that TextLimits::clamp allows, so clamping leaves a
// fresh favourite's size as it is.
const QList<CaptionStyle> &CaptionStyle::textPresets()
{
    // clang-format off
    static const QList<CaptionStyle> styles = makeStyles({
        {"Classic", "InstrumentSans-Regular_SemiBold", 76, white, false, 0, 0.9, false, dimBox, 18, 20, true, 0.5, 10, false, black, 4},
        {"Modern", "Gabarito-Regular_SemiBold", 64, white, true, 8, 0.9, false, dimBox, 18, 20, true, 0.45, 10, false, black, 4},
        {"Strong", "BebasNeue-Regular", 120, white, true, 2, 0.9, false, dimBox, 18, 20, true, 0.5, 8, false, black, 4},
        {"Neon", "Neonderthaw-Regular", 120, {1, 0.55, 0.85, 1}, false, 0, 0.9, false, dimBox, 18, 20, true, 0.9, 26, false, black, 4},
        {"Typewriter", "CourierPrime-Regular", 60, black, false, 0, 0.9, true, {1, 1, 1, 0.95}, 4, 16, false, 0.6, 10, false, black, 4},
        {"Meme", "Anton-Regular", 96, white, true, 1, 0.92, false, dimBox, 18, 20, false, 0.6, 10, true, black, 6},
        {"Elegant", "AnticDidone-Regular", 84, {0.98, 0.96, 0.92, 1}, false, 0, 0.9, false, dimBox, 18, 20, true, 0.5, 12, false, black, 4},
        {"Literature", "CormorantGaramond-SemiBold", 88, white, false, 0, 0.9, false, dimBox, 18, 20, true, 0.5, 12, false, black, 4},
        {"Directional", "Lexend-SemiBold", 64, white, false, 0, 0.9, true, {0, 0, 0, 0.6}, 12, 22, false, 0.6, 10, false, black, 4},
        {"Signature", "MarckScript-Regular", 100, white, false, 0, 0.9, false, dimBox, 18, 20, true, 0.5, 10, false, black, 4},
        {"Editor", "JetBrainsMonoRoman-Medium", 54, white, true, 10, 0.9, true, {0, 0, 0, 0.6}, 0, 18, false, 0.6, 10, false, black, 4},
        {"Bubble", "Coiny-Regular", 92, yellow, false, 0, 0.9, false, dimBox, 18, 20, false, 0.6, 10, true, black, 5},
        {"Deco", "Quicksand-Bold", 80, white, false, 4, 0.9, false, dimBox, 18, 20, true, 0.45, 10, false, black, 4},
        {"Poster", "GravitasOne", 88, white, false, 0, 0.92, false, dimBox, 18, 20, true, 0.5, 10, false, black, 4},
        {"Squeeze", "FjallaOne-Regular", 100, white, true, 0, 0.9, false, dimBox, 18, 20, true, 0.5, 8, false, black, 4},
        {"Journal", "CaveatRoman-Bold", 100, white, false, 0, 0.9, false, dimBox, 18, 20, true, 0.5, 10, false, black, 4},
        {"Ravella", "ProtestRevolution-Regular", 96, white, false, 0, 0.9, false, dimBox, 18, 20, true, 0.45, 10, false, black, 4},
    });
    // clang-format on
    return styles;
}
