#pragma once

// A template is the plan of a short video without its footage: named picture slots, sound slots
// and timed texts. This one plain value is what every road into and out of templates passes:
// template files and template.json, the built-in structures, the open project written out, and
// the templates drafted for a cloned reel.
//
// Reading forgives form but not shape. The aliases people and language models write ("end",
// "description", "position") are taken, and a null counts as absent where a key is optional; a
// wrong type fails the whole template, and the failure keeps its kind and the keys down to the
// fault until describe() words it as one line. Reading checks no values: validate() refuses what
// nobody can use, and every caller that turns outside text into a project reads, then validates.
// Writing emits the canonical keys only, so what data() writes reads back equal.
//
// Applying turns the plan into timeline content on a project value by the model's own placing
// rules: picture slots on the first video track, sound slots on audio tracks chosen by the name's
// prefix ("Music:", "Voiceover:"), texts on free text tracks with copies of the text favourites'
// looks. It changes the project it is given and nothing else: no validation, commit, selection,
// save or file; what the project declines to place is skipped and left out of the summary.
//
// A reel's analysis becomes a template in two ways: mapped straight, shot by shot, when nobody is
// signed in, and drafted by a language model otherwise, whose texts are then kept only where the
// analysis shows those words on screen.
//
// Threads: plain values and pure functions, on any thread; applying reads the favourites store
// and so runs where the store lives, the main thread. Failure: returned as values, never thrown
// out of this library; writing fails only for a number that is not finite.

#include "TemplateReadError.h"
#include "model/Result.h"
#include "model/json/JSONValue.h"
#include "model/project/Project.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

class StyleStore;
struct ReelAnalysis;

struct Template
{
    // Where a template came from: set when it was drafted from a reel.
    struct Source
    {
        std::optional<QString> url;
        std::optional<QString> title;
        std::optional<double> duration;

        bool operator==(const Source &) const = default;
    };

    // A picture or sound slot. Without a start, applying the template decides its place.
    struct Segment
    {
        QString name;
        std::optional<double> start;
        double duration = 0;
        std::optional<QString> notes;

        bool operator==(const Segment &) const = default;
    };

    // An on-screen text; absent looks keep what the named text favorite or the default look has.
    struct TextItem
    {
        QString text;
        double start = 0;
        double duration = 0;
        std::optional<QString> style;
        std::optional<double> x;
        std::optional<double> y;
        std::optional<double> size;
        std::optional<QString> color;
        std::optional<bool> uppercase;

        bool operator==(const TextItem &) const = default;
    };

    // What applying placed: the clips of each kind, and the style names that matched no text
    // favourite, each once, in the order first met.
    struct Summary
    {
        int video = 0;
        int audio = 0;
        int texts = 0;
        QStringList unknownStyles;

        bool operator==(const Summary &) const = default;

        // "Added 5 video placeholders, 1 audio placeholder, 2 texts.", "Added nothing.", with
        // " No text favorite named Neon, Bold; used the default." after it when styles were missing.
        QString description() const;
    };

    // The most segments and texts one template holds together. Real templates hold dozens, a long
    // one hundreds; placing each item weighs it against the tracks of its kind, and this many
    // stacked at one time, each on a track of its own, still apply within a second.
    static constexpr qsizetype maxItems = 5000;

    std::optional<QString> name;
    std::optional<QString> notes;
    std::optional<Source> source;
    QList<Segment> video;
    QList<Segment> audio;
    QList<TextItem> texts;

    bool operator==(const Template &) const = default;

    // Reading (TemplateReading.cpp). `bytes` must be UTF-8 JSON holding one object.
    static Result<Template, TemplateReadError> read(std::string_view bytes);
    static Result<Template, TemplateReadError> fromJson(const JSONValue &tree);
    // The vertical centre a position word stands for (top, middle, center, centre, bottom, in any
    // letter case and untrimmed), or nothing.
    static std::optional<double> yForPosition(const QString &word);

    // Writing (TemplateWriting.cpp): the canonical JSON tree, and as template.json holds it: UTF-8,
    // pretty, keys sorted, "/" as it is.
    JSONValue toJson() const;
    Result<QByteArray> data() const;

    // The first fault that makes the template unusable: more items than maxItems, then the faults of
    // video before audio before texts (TemplateValidation.cpp).
    Result<void> validate() const;

    // One line for the user: a reading failure with the place of its fault, any other error as it
    // reads (TemplateDescription.cpp).
    static QString describe(const TemplateReadError &error);
    static QString describe(const Error &error);

    // Applying (TemplateApplying.cpp; the summary's line in TemplateSummary.cpp). `textStyles` is
    // read, never changed.
    Summary apply(Project &project, const StyleStore &textStyles) const;
    // The audio track a slot's name asks for: the text before its first ":", trimmed of spaces and
    // tabs, when that is 1 to 20 characters long; else nothing.
    static std::optional<QString> trackName(const QString &segmentName);
    // The favourite a style name picks: trimmed of spaces and tabs and in any letter case, the first
    // whose name equals it, else the first whose name begins with it (so "" picks the first).
    static std::optional<CaptionStyle> favorite(const QString &styleName, const StyleStore &store);

    // The plan of an analysed reel without a model: a picture slot per shot, a sound slot per
    // sound, a text per on-screen text, the remarks in the notes; times in tenths of a second
    // (TemplateFromAnalysis.cpp).
    static Template fromAnalysis(const ReelAnalysis &analysis, const std::optional<QString> &name,
                                 const std::optional<Source> &source);
    // A placeholder's name: the description's first clause, cut to a readable length, led by the
    // shot's type unless the clause already begins with it.
    static QString shortName(const std::optional<QString> &type, const QString &what);

    // The template with only the texts whose words the analysis shows on screen, and the words of
    // those dropped, as they stood (TemplateGrounding.cpp).
    struct Grounded;
    Grounded keepingGroundedTexts(const ReelAnalysis &analysis) const;
    // Lower case, letters, marks and numbers kept, white space collapsed to single spaces, the
    // rest dropped, in the canonical composed form.
    static QString normalized(const QString &text);

    // The input schema a language model drafts a template against, built once (TemplateSchema.cpp).
    static const JSONValue &schema();

    // The project's first video and first audio track as segments and every text clip as a text
    // item, times to the millisecond (TemplateFromProject.cpp). Changes nothing, cannot fail.
    static Template fromProject(const Project &project, const std::optional<QString> &name);
};

struct Template::Grounded
{
    Template template_;
    QStringList dropped;
};
