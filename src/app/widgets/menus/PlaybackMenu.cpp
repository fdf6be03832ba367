#include "app/widgets/menus/MenuContents.h"
#include "app/widgets/menus/MenuItems.h"
#include "editor/state/DocumentState.h"
#include "media/Preview.h"
#include "viewer/PlayerController.h"

#include <QAction>
#include <QMenu>

#include <algorithm>

namespace {

constexpr double frameStep = 1.0 / 30;

// Decided on the player, not on the title: at rest it plays, otherwise it stops where it got to.
void playOrPause(AppState &state)
{
    PlayerController &player = preview(state).player;
    if (player.rate() == 0 && !player.freeRunStart())
        player.play(false, false);
    else {
        player.stopFreeRun();
        player.pause();
    }
}

// From the player's own clock; the seek clamps to the composition and leaves playback paused.
void step(AppState &state, double seconds)
{
    preview(state).seek(preview(state).player.currentTime() + seconds);
}

// The latest end of a clip on a video or an audio track; texts and subtitles do not count.
double projectEnd(const AppState &state)
{
    return std::max(documentState(state).project().videoDuration(),
                    documentState(state).project().audioDuration());
}

} // namespace

void fillPlaybackMenu(QMenu &menu, AppState &state)
{
    QAction *play = addItem(menu, QString(), {QKeySequence(Qt::Key_Space)}, [&state] { playOrPause(state); });
    follow(*play, {&preview(state).isPlaying}, [&state](QAction &item) {
        item.setText(preview(state).isPlaying() ? QStringLiteral("Pause") : QStringLiteral("Play"));
    });
    struct Step
    {
        const char *title;
        QKeyCombination key;
        double seconds;
    };
    const Step steps[] = {
        {"Previous Frame", QKeyCombination(Qt::Key_Left), -frameStep},
        {"Next Frame", QKeyCombination(Qt::Key_Right), frameStep},
        {"Back 1 Second", Qt::SHIFT | Qt::Key_Left, -1},
        {"Forward 1 Second", Qt::SHIFT | Qt::Key_Right, 1},
    };
    for (const Step &s : steps) {
        addItem(menu, QString::fromUtf8(s.title), {QKeySequence(s.key)},
                [&state, seconds = s.seconds] { step(state, seconds); });
    }
    addItem(menu, QStringLiteral("Go to Start"), {QKeySequence(Qt::Key_Home)},
            [&state] { preview(state).seek(0); });
    addItem(menu, QStringLiteral("Go to End"), {QKeySequence(Qt::Key_End)},
            [&state] { preview(state).seek(projectEnd(state)); });
}
