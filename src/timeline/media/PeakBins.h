#pragma once

// The level envelope of a sound: one peak per 20 ms bin, the largest magnitude of its 16-bit
// samples scaled to 0...1, then normalised so that quiet material still shows. Pure arithmetic:
// the waveform store feeds it decoded samples.
// Threads: a binner is used from one thread at a time; the functions are pure.

#include <QList>
#include <QtGlobal>

class PeakBinner
{
public:
    // Bins of max(⌊sampleRate / 50⌋, 1) samples.
    explicit PeakBinner(int sampleRate);

    static int binLength(int sampleRate);

    // Takes the next samples of the sound, in order.
    void add(const qint16 *samples, qsizetype count);
    // The peaks so far, with the unfinished bin when it holds a sample.
    QList<float> finish();

private:
    int m_binLength;
    int m_peak = 0;
    int m_count = 0;
    QList<float> m_peaks;
};

// Raises the peaks so that the loudest reaches 1, with a gain of at most 4; near-silent sound (a
// loudest peak of 0.05 or less) stays as it is.
QList<float> normalisedPeaks(QList<float> peaks);
