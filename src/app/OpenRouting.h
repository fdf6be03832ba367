#pragma once

#include "editor/state/StatePointer.h"
// What the system asks the editor to open: the launch's own arguments and those a later launch
// forwards (InstanceMessage.h). Only the first item of a request is acted on. The account store is
// offered it first (accountStoreHandles) and keeps the sign-in links it recognises; of everything else only
// file URLs and paths are project documents, opened after the unsaved-changes question. Any other link is
// logged and dropped, so a web page that fires a vistrel: link can never make the editor save,
// ask, or open anything.
//
// Threads: main thread; the open resumes there. Failure: the open reports its own error through
// the editor state (a missing file, a broken document); a declined link changes nothing.

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class AppState;

namespace OpenRouting {

// True when `argument` starts with a URL scheme ("vistrel:", "file:") and names no existing file.
bool hasScheme(const QString &argument);
// The URL of one argument: its own when it has a scheme, else the local file it names.
QUrl urlOf(const QString &argument);
QList<QUrl> urlsOf(const QStringList &arguments);

// The account store's share: true when it took the first argument, a sign-in link. It reads the
// argument as written, since QUrl would lower-case the scheme the store compares exactly.
bool accountStoreHandles(const QStringList &arguments);

// Acts on the first of `urls`; `opened` runs after a project document replaced the open project.
QCoro::Task<> open(StatePointer state, QList<QUrl> urls, std::function<void()> opened);

} // namespace OpenRouting
