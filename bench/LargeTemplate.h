#pragma once

// A template of `count` segments (every fifth one a sound segment) and as many texts with every
// look set: the large template of the benchmarks that read and write template files.

#include "templates/Template.h"

inline Template largeTemplate(int count)
{
    Template plan;
    plan.name = QStringLiteral("Benchmark");
    plan.notes = QStringLiteral("Slots and texts, each with every field set.");
    plan.source
        = Template::Source {QStringLiteral("https://example.com/reel/1"), QStringLiteral("A reel"), 12.5};
    for (int i = 0; i < count; ++i) {
        const double start = i * 2.5;
        const Template::Segment segment {QStringLiteral("Shot %1").arg(i), start, 2.5,
                                         QStringLiteral("Close, moving left")};
        (i % 5 == 4 ? plan.audio : plan.video).append(segment);
        plan.texts.append({QStringLiteral("Caption number %1\nsecond line").arg(i), start + 0.25, 1.75,
                           QStringLiteral("Strong"), 0.5, 0.78, 64, QStringLiteral("#FFDE1A"), i % 2 == 0});
    }
    return plan;
}
