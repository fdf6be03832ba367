#pragma once

// The one look shared by caption bars and on-screen texts. Sizes (font size, letter spacing,
// padding, corner radius, shadow radius, outline width) are points on a canvas whose short side is
// 1080 pixels; whoever draws a style scales them by the canvas's short side over 1080.
//
// fontName syntax: "system:<weight>" for the desktop's general font, "mono:<weight>" for its fixed
// font, anything else a PostScript name. Weights are the six words of kFontWeightWords. Turning a
// name into a drawable font needs the GUI and lives with the styles.

#include "model/json/JsonCodec.h"
#include "model/overlays/RGBAColor.h"

#include <QList>
#include <QString>
#include <QUuid>

struct CaptionStyle
{
    // One choice of the font pickers: what the user sees and the fontName it stores.
    struct FontOption
    {
        QString label;
        QString name;

        bool operator==(const FontOption &other) const;
    };

    struct FontGroup
    {
        QString title;
        QList<FontOption> options;
    };

    QUuid id;
    QString name;
    QString fontName;
    double fontSize = 52;
    RGBAColor textColor {1, 1, 1, 1};
    bool uppercase = false;
    double letterSpacing = 0;
    double maxWidthFraction = 0.84;
    bool backgroundEnabled = false;
    RGBAColor backgroundColor {0, 0, 0, 0.55};
    double cornerRadius = 18;
    double padding = 20;
    bool shadowEnabled = false;
    double shadowOpacity = 0.6;
    double shadowRadius = 10;
    bool outlineEnabled = false;
    RGBAColor strokeColor {0, 0, 0, 1};
    double strokeWidth = 4;

    bool operator==(const CaptionStyle &other) const;

    // A copy resized by `factor`: the font size is clamped to 8…240 and the other sizes follow the
    // ratio actually applied. A factor or font size that is not positive leaves the style as it is.
    CaptionStyle scaled(double factor) const;

    // The switched-on features, "Box · Shadow · Outline · Caps", or the empty text.
    QString featureSummary() const;

    // The label of the font option naming fontName, or fontName itself.
    QString fontLabel() const;

    // The style of placeholder name plates; its id is made once per run.
    static const CaptionStyle &placeholder();

    // Built-in tables, made once per run. Preset ids are fresh each run and stable within it.
    static const QList<CaptionStyle> &presets();
    static const QList<CaptionStyle> &textPresets();
    static const QList<FontGroup> &fontGroups();
    static const QList<FontOption> &vistFontOptions();
    static const QList<FontOption> &systemFontOptions();
    static const QList<FontOption> &macFontOptions();
    static const QList<FontOption> &fontOptions();
};

// The weight words of "system:" and "mono:" font names, matched exactly and case-sensitively.
inline constexpr const char *kFontWeightWords[] = {"light", "regular", "medium", "semibold", "bold", "heavy"};

size_t qHash(const CaptionStyle &style, size_t seed = 0);
size_t qHash(const CaptionStyle::FontOption &option, size_t seed = 0);

template<> struct JsonCodec<CaptionStyle>
{
    static JSONValue encode(const CaptionStyle &style);
    static CaptionStyle decode(const JSONValue &value);
};
