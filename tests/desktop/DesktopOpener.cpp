/*
 * Records openings by two routes, URL handlers registered with Qt and a shell script found through
 * PATH, and joins both records when asked; destruction puts PATH back and removes the handlers.
 */
#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QFile>

namespace {

const char *const schemes[] = {"file", "http", "https"};

} // namespace

DesktopOpener::DesktopOpener()
    : m_path(qgetenv("PATH"))
{
    for (const char *scheme : schemes)
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    QFile script(m_folder.filePath(QStringLiteral("xdg-open")));
    if (script.open(QIODevice::WriteOnly)) {
        // Appends the first argument as one line to a file beside the script, the same file
        // opened() reads.
        script.write("#!/bin/sh\necho \"$1\" >> \"$(dirname \"$0\")/opened\"\n");
        script.close();
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    // The folder goes in front so its script wins over an installed one.
    qputenv("PATH", QFile::encodeName(m_folder.path()) + ':' + m_path);
}

DesktopOpener::~DesktopOpener()
{
    qputenv("PATH", m_path);
    for (const char *scheme : schemes)
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

QStringList DesktopOpener::opened() const
{
    QStringList all = m_opened;
    QFile noted(m_folder.filePath(QStringLiteral("opened")));
    if (noted.open(QIODevice::ReadOnly))
        all += QString::fromUtf8(noted.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return all;
}

void DesktopOpener::open(const QUrl &url)
{
    m_opened.append(url.toString());
}
