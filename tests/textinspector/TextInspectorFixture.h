#pragma once

// The text inspector over a real editor state, in a shown, active window beside a button that
// takes the focus away, as a click elsewhere does. Settings requests are recorded, not shown.

#include "TextInspectorSession.h"
#include "editor/state/SheetState.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/RecordingShell.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "texts/inspector/TextClipSections.h"
#include "texts/inspector/TextWordsField.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <optional>

struct TextInspectorTest : EditorTestOf<TextInspectorSession>
{

    // Opens a project of one text track holding `clip` and shows the clip's inspector.
    void show(Clip clip, bool locked = false, const QString &trackName = QStringLiteral("Titles"))
    {
        Track track = make::track(TrackKind::text, trackName, {clip});
        track.isLocked = locked;
        open(make::project({track}));
        this->clip = clip;
        this->track = track;
        auto *layout = new QHBoxLayout(&window);
        elsewhere = new QPushButton(QStringLiteral("Elsewhere"));
        layout->addWidget(elsewhere);
        shell.emplace(state);
        shell->onSettings = [this] { settingsOpened << sheetState(state).settingsTab(); };
        sections = new TextClipSections(state, clip, track);
        sections->setFixedWidth(222);
        layout->addWidget(sections);
        window.resize(420, 1400);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // A text of these words in the first text preset's look at (x, y).
    static Clip text(const QString &words, double x = 0.5, double y = 0.5)
    {
        return make::text(0, 3, TextOverlay {words, CaptionStyle::textPresets().first(), x, y});
    }

    const TextOverlay &stored() const { return *dataClip().text; }
    const Clip &dataClip() const { return state.project().tracks.at(0).clips.at(0); }

    static void focus(QWidget *widget)
    {
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }, 5000));
    }
    void leave() { focus(elsewhere); }

    template<class T> T *child(const QString &name) const
    {
        T *found = sections->findChild<T *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }

    // Drags a slider through positions in its own units, as a person's mouse does.
    static void drag(LabeledSlider *slider, std::initializer_list<double> positions)
    {
        QSlider *bar = slider->slider();
        bar->setSliderDown(true);
        for (const double position : positions)
            bar->setSliderPosition(slider->stepOf(position));
        bar->setSliderDown(false);
    }

    Clip clip;
    Track track;
    QWidget window;
    QPointer<TextClipSections> sections;
    QPushButton *elsewhere = nullptr;
    QList<SettingsTab> settingsOpened;
    std::optional<fixtures::RecordingShell> shell;
};
