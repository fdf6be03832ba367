#pragma once

// The one notification that the account needs attention: posted when the service answers 401 to
// any request, and when a feature needs a token that is not there. The account store listens and
// checks the account again. The signal is emitted on the posting thread; receivers on other
// threads get it queued.

#include <QObject>

class QuenloAccountNeeded : public QObject
{
    Q_OBJECT

public:
    static QuenloAccountNeeded &instance();
    static void post() { emit instance().notification(); }

signals:
    void notification();

private:
    QuenloAccountNeeded() = default;
};
