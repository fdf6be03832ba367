#pragma once

// The contact sheet: many stills of the timeline on one picture, left to right then down, each
// labelled with its time. Which times a sheet shows, how many, where each cell lies, and the
// drawing itself; the stills come from the still renderer (export/FrameRenderer.h).
//
// The count of a sheet is known before its times are made, so a step too small for the span is
// refused without a list of billions of times being built first.
//
// Threads: main thread (the labels need the GUI application's fonts). Failure: a sheet whose
// bitmap cannot be made is a null image; a still without a picture is a black cell.

#include "export/FrameRenderer.h"
#include "model/project/AspectPreset.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace ContactSheet {

// The gap around and between cells, in pixels.
constexpr int gap = 6;
// Stills on one sheet at most.
constexpr int mostFrames = 48;

// The number of times start, start + every, start + 2 × every, … earlier than end: at least 1,
// the one time start. Exact up to 2^53; beyond that, as near as a double holds it. Needs
// start < end and every > 0.
double frameCount(double start, double end, double every);
// Those times, each start + i × every. Needs frameCount() to be small.
QList<double> times(double start, double end, double every);
// "100 frames is too many for one sheet; …": the refusal of a sheet of `count` stills.
QString tooMany(double count);

struct Layout
{
    int count = 0;
    int columns = 1;
    QSize cell;

    int rows() const { return (count + columns - 1) / columns; }
    QSize sheetSize() const;
    // The top-left corner of cell `index`, from 0.
    QPoint cellOrigin(int index) const;
};

// A cell of `width` pixels on the canvas of `aspect`: its height keeps the canvas's shape.
QSize cellSize(int width, AspectPreset aspect);

// The sheet on a grey ground: each still scaled into its cell, its time in a dark box at the
// cell's top left.
QImage draw(const QList<FrameRenderer::Still> &stills, const Layout &layout);

} // namespace ContactSheet
