#pragma once

// The base of the screenshot suite's tests: each skips without an X display (OnScreen.h) and
// otherwise works on the suite's one editor (Studio.h).

#include "Studio.h"
#include "editor/state/AppState.h"
#include "fixtures/desktop/OnScreen.h"

#include <QTest>

class QDialog;
class QWidget;

class SceneTest : public OnScreen
{
protected:
    void SetUp() override
    {
        OnScreen::SetUp();
        if (!IsSkipped())
            studio = &Studio::get();
    }

    AppState &state() const { return studio->state(); }

    // Waits until the project window presents a sheet or alert and gives it.
    QDialog *presented() const;
    // Shoots every menu of the window's menu bar, as "<prefix>-menu-<title>".
    void shootMenuBar(const QString &prefix, QWidget &window) const;

    Studio *studio = nullptr;
};

// "Open Recent…" as "open-recent", for the names of pictures.
QString sceneName(const QString &title);
