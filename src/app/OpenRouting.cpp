/*
 * Turns launch arguments into URLs and opens the first one as a project if it is a local file. The
 * account store is asked separately, with the raw argument.
 */
#include "OpenRouting.h"

#include "account/AccountStore.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/StatePointer.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcOpen, "vistrel.open")

namespace OpenRouting {

bool hasScheme(const QString &argument)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    // An existing file wins over the scheme: "take:1" is a path while a file of that name exists,
    // and a URL otherwise.
    return scheme.match(argument).hasMatch() && !QFileInfo::exists(argument);
}

QUrl urlOf(const QString &argument)
{
    return hasScheme(argument) ? QUrl(argument) : QUrl::fromLocalFile(argument);
}

QList<QUrl> urlsOf(const QStringList &arguments)
{
    QList<QUrl> urls;
    for (const QString &argument : arguments)
        urls.append(urlOf(argument));
    return urls;
}

bool accountStoreHandles(const QStringList &arguments)
{
    // The emptiness test must come first, because first() may not be called on an empty list.
    return !arguments.isEmpty() && AccountStore::shared().handle(arguments.first());
}

QCoro::Task<> open(StatePointer state, QList<QUrl> urls, std::function<void()> opened)
{
    if (urls.isEmpty())
        co_return;
    const QUrl url = urls.first();
    if (!url.isLocalFile()) {
        qCInfo(lcOpen, "Not a project document, not opened: %s", qPrintable(url.toDisplayString()));
        co_return;
    }
    // Tested before the state is dereferenced and again after the question, during which the
    // editor may have gone away.
    if (!state || !co_await confirmDiscardingChanges(*state) || !state)
        co_return;
    openProject(*state, url, std::move(opened));
}

} // namespace OpenRouting
