#pragma once

// An editor state with fixture media loaded into its asset store, and the clip inspector pane over
// it in a shown, active window beside a button that takes focus away, as a click elsewhere does.
// The range sheet's tests take the state and its media alone; the track panel's bring their own
// pane.

#include "InspectorSession.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/LoadedMedia.h"
#include "fixtures/MediaFixtures.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "kit/widgets/controls/LabeledSlider.h"
#include "media/AssetServices.h"
#include "render/media/AssetStore.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSlider>
#include <QTest>

// Drags a slider through positions in its own units, as a person's mouse does.
inline void drag(LabeledSlider *slider, std::initializer_list<double> positions)
{
    QSlider *bar = slider->slider();
    bar->setSliderDown(true);
    for (const double position : positions)
        bar->setSliderPosition(slider->stepOf(position));
    bar->setSliderDown(false);
}

struct LoadedMediaTest : EditorTestOf<InspectorSession>
{
    // The fixture file loaded as the importer records it; the project knows it once opened.
    MediaAsset loaded(const QString &name, MediaKind kind = MediaKind::video)
    {
        const LoadedAsset asset = loadedmedia::load(fixtures::media(name), kind);
        assets(state).insert(asset);
        return asset.media;
    }
};

// A pane of the inspectors in a shown, active window beside a button that takes focus away, as a
// click elsewhere does.
struct PaneTest : LoadedMediaTest
{
    void showWindow(QWidget &pane)
    {
        auto *layout = new QHBoxLayout(&window);
        elsewhere = new QPushButton(QStringLiteral("Elsewhere"));
        layout->addWidget(elsewhere);
        layout->addWidget(&pane);
        window.resize(400, 900);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Gives `widget` the keyboard focus, and waits until it has it.
    static void focus(QWidget *widget)
    {
        widget->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([widget] { return widget->hasFocus(); }, 5000));
    }

    void leave() { focus(elsewhere); }

    QWidget window;
    QPushButton *elsewhere = nullptr;
};

struct InspectorTest : PaneTest
{

    // Opens a project of one track holding `clip`, and selects it.
    void openSelected(Track track, const QList<MediaAsset> &assets = {})
    {
        open(make::project({track}, assets));
        state.selection.set(track.clips.first().id);
    }

    void showWindow() { PaneTest::showWindow(pane); }

    const Clip &clipAt(qsizetype track, qsizetype clip = 0) const
    {
        return state.project().tracks.at(track).clips.at(clip);
    }

    ClipInspectorSidebar pane {state};
};
