#pragma once

// The queue every still of the timeline waits in: the command line's frames and contact sheets and
// the workspace's thumbnails take their turns one after another, in the order they asked, however
// many callers ask at once. A turn composes its pictures while the others wait, holding nothing
// but what they asked for; so the decoders, the compositor's threads and the frame buffers at work
// are those of one still, and answers come back in the order of the calls. One still at a time
// loses no speed: each already decodes on every core and composes on the compositor's threads.
//
// A turn lasts as long as its Turn is held; the next caller's comes when it goes. Nobody is
// refused: a waiting caller holds its arguments and its place, no picture.
//
// Threads: main thread.

#include <QCoroTask>
#include <QFuture>
#include <QPromise>

#include <memory>

class StillQueue
{
public:
    class Turn
    {
    public:
        explicit Turn(std::shared_ptr<QPromise<void>> end);
        Turn(Turn &&) = default;
        Turn &operator=(Turn &&) = delete;
        ~Turn();

    private:
        std::shared_ptr<QPromise<void>> m_end;
    };

    // Comes once every turn asked for before this one has ended.
    QCoro::Task<Turn> turn();

private:
    // Ends with the last turn asked for; empty (ended) while nobody asked.
    QFuture<void> m_last;
};

// The queue of the program's stills.
StillQueue &stillQueue();
