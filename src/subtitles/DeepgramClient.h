#pragma once

// The transcription client: one audio or movie file in, its timed words out. The file's sound is
// cut into chunks of at most 600 s (AudioChunker), the chunks are posted one after another to the
// relay of the maker's AI gateway (POST v1/ai/deepgram/listen, which forwards to Deepgram), and
// each reply's words are shifted by their chunk's start.
//
// Failure: any failure ends the whole transcription, words of earlier chunks are dropped and
// nothing is retried. Once chunks exist their files are removed, on success and on failure.
// Threads: encoding runs on worker threads; the requests run on the calling thread's event loop,
// each awaited before the next is made. The client is a value and keeps no state between calls.

#include "account/QuenloClient.h"
#include "model/Result.h"
#include "model/overlays/CaptionBar.h"

#include <QCoroTask>

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

struct DeepgramClient
{
    QString token; // the account's bearer token; empty when nobody is signed in
    QString model; // speech model, sent as is
    QString language; // such as "en"; blank sends none
    QStringList keywords;
    double timeout = 600; // idle seconds a chunk's request may wait

    static constexpr double kChunkSeconds = 600;
    double chunkSeconds = kChunkSeconds; // the longest chunk; tests cut short files in short chunks

    // The words of the whole file in chunk order, times in seconds from the file's start.
    QCoro::Task<Result<QList<CaptionWord>>> transcribe(QString audioFile) const;

    // The query of every request, in order: model, smart_format, punctuate, language (when not
    // blank), then one "keyterm" per keyword for nova-3 models, else "keywords".
    QList<std::pair<QString, QString>> queryItems() const;
    // The "X-Quenlo-Units" value: minutes with two decimals, never below one sixtieth.
    static QString units(double minutes);
    // The upload of one chunk's bytes.
    QuenloRequest request(QByteArray audio, double minutes) const;
};
