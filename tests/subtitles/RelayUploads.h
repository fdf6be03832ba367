#pragma once

// What the fake relay finds in an uploaded chunk: the request's units header against the sound
// the body really holds, decoded in full, so a chunk that only looks right fails the test.

#include "fixtures/FakeRelay.h"

#include <QString>

struct Upload
{
    QString units; // the X-Quenlo-Units header as sent
    int codec = 0; // an AVCodecID
    int sampleRate = 0;
    int channels = 0;
    double seconds = 0; // the decoded sound's length
    double firstSound = -1; // where the sound first rises above silence; -1 when it never does
};

// Writes the body to "upload-<index>.m4a" in the suite's home and decodes it.
Upload inspectUpload(const HttpRequest &request, int index);
