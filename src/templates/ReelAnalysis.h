#pragma once

// The video-understanding model's shot-by-shot analysis of a reel: its length, summary and hook,
// every shot, every on-screen text, the sound, the captions, the transcript, the pacing and the
// editing notes. The video-analysis client decodes the model's answer into it; the cloning road
// maps it to a template or grounds a drafted one in it.
//
// Every field is optional and nothing is defaulted, clamped or checked against the schema the model
// was sent: reading keeps exactly what the answer holds. It is strict about kinds only: a value of
// the wrong JSON kind (a number written as text) fails the whole analysis, with the keys down to
// the fault; a missing key or a null leaves the field absent. Writing leaves absent fields out.
//
// Threads: plain values and pure functions, on any thread. Failure: returned as a value.

#include "TemplateReadError.h"
#include "model/Result.h"
#include "model/json/JSONValue.h"

#include <QList>
#include <QString>

#include <optional>

struct ReelAnalysis
{
    struct Shot
    {
        std::optional<double> start;
        std::optional<double> end;
        std::optional<QString> description;
        std::optional<QString> type;
        std::optional<QString> onScreenText;

        bool operator==(const Shot &) const = default;
    };

    struct Text
    {
        std::optional<double> start;
        std::optional<double> end;
        std::optional<QString> text;
        std::optional<QString> position;
        std::optional<QString> look;

        bool operator==(const Text &) const = default;
    };

    struct Sound
    {
        std::optional<double> start;
        std::optional<double> end;
        std::optional<QString> kind;
        std::optional<QString> description;

        bool operator==(const Sound &) const = default;
    };

    struct Captions
    {
        std::optional<bool> present;
        std::optional<QString> look;

        bool operator==(const Captions &) const = default;
    };

    std::optional<QString> title;
    std::optional<double> duration;
    std::optional<QString> summary;
    std::optional<QString> hook;
    std::optional<QList<Shot>> shots;
    std::optional<QList<Text>> texts;
    std::optional<QList<Sound>> audio;
    std::optional<Captions> captions;
    std::optional<QString> transcript;
    std::optional<QString> pacing;
    std::optional<QString> editingNotes;

    bool operator==(const ReelAnalysis &) const = default;

    // Reading and writing (ReelAnalysisJson.cpp).
    static Result<ReelAnalysis, TemplateReadError> fromJson(const JSONValue &tree);
    JSONValue toJson() const;

    // Whether somebody speaks: a sound whose kind names a voice ("vo" only as the whole kind),
    // else, when no sound has a kind, a transcript with something visible in it (ReelVoice.cpp).
    bool hasVoice() const;
};
