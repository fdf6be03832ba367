#pragma once

// Small values the editor state holds for its sheets and alerts.

#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>

// The optional second button of the error alert: its title and what it does. Holds a callback,
// so it never compares equal and every assignment notifies.
struct ErrorAction
{
    QString title;
    std::function<void()> perform;
};

// An export of one clip's range, asked for from the clip's menu.
struct ExportClipRequest
{
    QUuid clipID;
    QString name;
    // A closed range of seconds.
    double rangeStart = 0;
    double rangeEnd = 0;
    bool audioOnly = false;

    bool operator==(const ExportClipRequest &) const = default;
};

// The result of the last finished export.
struct ExportDone
{
    QUrl url;
    double duration = 0;
    qint64 size = 0;

    bool operator==(const ExportDone &) const = default;
};
