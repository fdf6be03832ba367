#pragma once

// The four stored guide switches, "guides.reelsUI", "guides.feed", "guides.grid" and
// "guides.square", kept in the standard preferences store whatever the profile, so every profile
// sees the same guides. A switch is on only when its key holds a Boolean true; an absent key or
// any other value reads as off.
//
// QSettings tells nobody about a write, so every write goes through set() or setAll(), which
// announce it on the one in-process notifier; GuideOptionsReader follows that notifier, so every
// menu and canvas redraws when any of them writes.
//
// Threads: main thread (the standard store is shared by the main thread).

#include "ReelSurface.h"

#include <QObject>

#include <functional>

namespace GuideSwitches {

// "guides." followed by the surface's raw value.
QString key(ReelSurface surface);
bool isOn(ReelSurface surface);
void set(ReelSurface surface, bool on);
void setAll(bool on);
// The surfaces whose switch is on.
GuideOptions options();

// Emits changed() after every write through this namespace.
class Notifier : public QObject
{
    Q_OBJECT

signals:
    void changed();
};

Notifier &notifier();

} // namespace GuideSwitches

// Hands the stored switches to `content` now and again after every change, for as long as
// `context` lives.
class GuideOptionsReader : public QObject
{
    Q_OBJECT

public:
    GuideOptionsReader(std::function<void(const GuideOptions &)> content, QObject *context);

private:
    std::function<void(const GuideOptions &)> m_content;
};
