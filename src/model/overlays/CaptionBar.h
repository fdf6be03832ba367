#pragma once

#include "model/json/JsonCodec.h"

#include <QList>
#include <QString>
#include <QUuid>

// One transcribed word with its time on the project timeline, in seconds.
struct CaptionWord
{
    QString text;
    double start = 0;
    double end = 0;

    bool operator==(const CaptionWord &other) const;
};

// A caption on screen for start <= t < end, with the words it was made from.
struct CaptionBar
{
    QUuid id;
    double start = 0;
    double end = 0;
    QString text;
    QList<CaptionWord> words;

    bool operator==(const CaptionBar &other) const;
    bool shows(double time) const { return start <= time && time < end; }
};

template<> struct JsonCodec<CaptionWord>
{
    static JSONValue encode(const CaptionWord &word);
    static CaptionWord decode(const JSONValue &value);
};

template<> struct JsonCodec<CaptionBar>
{
    static JSONValue encode(const CaptionBar &bar);
    static CaptionBar decode(const JSONValue &value);
};
