// The two panels that edit words, at work while the person plays and types: the subtitle sidebar
// over a 2,000-bar subtitles track (600 playhead ticks while playing, 1/60 s apart, and 300
// keystrokes into the field of a bar in view) and the text inspector over a project of 1,000 text
// clips (500 live steps of its Size slider, five sweeps over the same 100 sizes). Each step is
// timed from the change to the end of the event loop's work for it, repaint included; prints p50
// and p99 against the goal of 2 ms, an eighth of a 60 Hz frame. The sidebar's steps also give the
// main thread's CPU time, which other processes on a busy machine do not add to. Run it offscreen
// (QT_QPA_PLATFORM=offscreen).

#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "kit/widgets/controls/NoteEdit.h"
#include "media/MediaSession.h"
#include "media/Preview.h"
#include "recording/RecordingState.h"
#include "recording/RecordingUnits.h"
#include "subtitles/CaptionCommands.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "subtitles/widgets/SubtitleSidebar.h"
#include "templates/TemplateServices.h"
#include "templates/TemplateUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "texts/inspector/TextClipSections.h"
#include "texts/inspector/TextSliders.h"
#include "timeline/TimelineServices.h"
#include "timeline/TimelineUnits.h"
#include "viewer/PlayerController.h"

#include <QApplication>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession
    = MediaSessionWith<TextUnits, SubtitleUnits, TemplateUnits, TimelineUnits, ExportUnits, RecordingUnits>;

using Clock = std::chrono::steady_clock;

// The main thread's own CPU time. On a busy machine a step's wall time also holds the time other
// processes had its core; this leaves that out, so a change of the code shows through the noise.
double threadMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

template<class F> double timed(F &&f, std::vector<double> *cpu = nullptr)
{
    const auto start = Clock::now();
    const double cpuStart = threadMilliseconds();
    f();
    QCoreApplication::processEvents();
    if (cpu)
        cpu->push_back(threadMilliseconds() - cpuStart);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

void report(const char *name, const std::vector<double> &times)
{
    const auto over = std::count_if(times.begin(), times.end(), [](double ms) { return ms >= 2; });
    std::printf("%-28s p50 %.3f ms, p99 %.3f ms, %td of %zu at 2 ms or more (goal < 2 ms)\n", name,
                percentile(times, 0.5), percentile(times, 0.99), over, times.size());
}

Project barsProject(int count)
{
    Track track;
    track.id = QUuid::createUuid();
    track.kind = TrackKind::subtitles;
    track.name = QStringLiteral("Subtitles");
    SubtitleData data;
    for (int i = 0; i < count; ++i)
        data.bars.append({QUuid::createUuid(),
                          i * 0.5,
                          i * 0.5 + 0.45,
                          QStringLiteral("Bar %1 says a few words here").arg(i),
                          {}});
    track.subtitles = data;
    Project project;
    project.tracks = {track};
    return project;
}

Project textsProject(int tracks, int perTrack)
{
    Project project;
    for (int t = 0; t < tracks; ++t) {
        Track track;
        track.id = QUuid::createUuid();
        track.kind = TrackKind::text;
        track.name = QStringLiteral("Texts %1").arg(t);
        for (int c = 0; c < perTrack; ++c) {
            Clip clip;
            clip.id = QUuid::createUuid();
            clip.assetID = Clip::textAssetID;
            clip.timelineStart = c * 3;
            clip.sourceEnd = 3;
            clip.text = TextOverlay {QStringLiteral("Text %1").arg(c), CaptionStyle::textPresets().first(),
                                     0.5, 0.5};
            track.clips.append(clip);
        }
        project.tracks.append(track);
    }
    return project;
}

void sidebar()
{
    BenchSession session;
    AppState &state = session.state();
    const Project project = barsProject(2000);
    state.commitEdit(project, QStringLiteral("Open"), std::nullopt, false);
    SubtitleSidebar panel(state, project.tracks.first().id);
    panel.resize(SubtitleSidebar::width, 900);
    panel.show();
    QCoreApplication::processEvents();

    // The playhead moves as the player's display tick moves it. The player keeps the same time,
    // so its own tick, which runs on a timer all along, finds nothing to change: setting the
    // playhead alone had the player put it back at zero now and then, scrolling the list to its
    // top and back.
    preview(state).isPlaying.set(true);
    std::vector<double> ticks, tickCPU;
    for (int i = 0; i < 600; ++i) {
        ticks.push_back(timed(
            [&] {
                preview(state).player.seek(400 + i / 60.0);
                preview(state).tick();
            },
            &tickCPU));
    }
    preview(state).isPlaying.set(false);
    report("sidebar per playhead tick", ticks);
    report("  its thread's CPU time", tickCPU);

    // The typed bar is brought into view, as a click on it would find it.
    const Track &track = project.tracks.first();
    selectCaption(state, track.subtitles->bars.at(1000).id, track.id);
    NoteEdit *field = panel.editRow(1000);
    if (!field)
        qFatal("no field opened");
    // The scroll to the bar and the field's opening are painted before the first key.
    QCoreApplication::processEvents();
    std::vector<double> keys, keyOnly, loopOnly, keyCPU;
    for (int i = 0; i < 300; ++i) {
        const double cpuStart = threadMilliseconds();
        auto a = Clock::now();
        QTest::keyClick(field, i % 20 == 19 ? ' ' : 'a');
        auto b = Clock::now();
        QCoreApplication::processEvents();
        auto c = Clock::now();
        keyOnly.push_back(std::chrono::duration<double, std::milli>(b - a).count());
        loopOnly.push_back(std::chrono::duration<double, std::milli>(c - b).count());
        keys.push_back(std::chrono::duration<double, std::milli>(c - a).count());
        keyCPU.push_back(threadMilliseconds() - cpuStart);
    }

    report("sidebar per keystroke", keys);
    report("  the key's own handling", keyOnly);
    report("  the repaint after it", loopOnly);
    report("  its thread's CPU time", keyCPU);

    // The same live edits alone, on a state without the sidebar: the command's own share.
    BenchSession bareSession;
    AppState &bare = bareSession.state();
    bare.commitEdit(project, QStringLiteral("Open"), std::nullopt, false);
    const CaptionBar &typed = project.tracks.first().subtitles->bars.at(1000);
    QString words = typed.text;
    std::vector<double> alone;
    for (int i = 0; i < 300; ++i) {
        words += i % 20 == 19 ? QLatin1Char(' ') : QLatin1Char('a');
        alone.push_back(
            timed([&] { (void)setCaptionText(bare, typed.id, project.tracks.first().id, words, true); }));
    }
    report("  the edit alone", alone);
}

void inspector()
{
    BenchSession session;
    AppState &state = session.state();
    const Project project = textsProject(10, 100);
    state.commitEdit(project, QStringLiteral("Open"), std::nullopt, false);
    const Track &track = project.tracks.at(5);
    TextClipSections sections(state, track.clips.at(50), track);
    sections.resize(222, 1400);
    sections.show();
    QCoreApplication::processEvents();
    auto *size = sections.findChild<LabeledSlider *>(QStringLiteral("Size"));
    const TextSliderSpec &entry = textSlider(TextSlider::size);
    QSlider *bar = size->slider();
    bar->setSliderDown(true);
    std::vector<double> steps;
    for (int i = 0; i < 500; ++i) {
        const double position = entry.lower + (entry.upper - entry.lower) * (0.1 + 0.8 * (i % 100) / 100.0);
        steps.push_back(timed([&] { bar->setSliderPosition(size->stepOf(position)); }));
    }
    bar->setSliderDown(false);
    report("inspector per slider step", steps);
    // The first sweep draws every size anew; later sweeps find the renderer's cached bitmaps.
    report("  its first sweep", {steps.begin(), steps.begin() + 100});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    sidebar();
    inspector();
    return 0;
}
