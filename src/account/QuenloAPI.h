#pragma once

// Where the service lives and how this program names itself to it. The base URLs are read once,
// at first use, from QUENLO_API and QUENLO_DASHBOARD (else the service's own addresses) and stay
// fixed for the life of the process. A value that is not an absolute URL leaves the base invalid:
// requests then fail as unreachable instead of going somewhere unintended.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace QuenloAPI {

const QUrl &api();
const QUrl &dashboard();

// "vistrel/<short version> (Linux <major>.<minor>)": the application's version, or "dev" when it
// has none, and the kernel's release without its patch number. Computed at each use.
QString clientHeader();

// The base named by `text`, used unchanged: an absolute URL with a scheme, and a host for HTTP;
// anything else (the empty text included) gives an invalid URL.
QUrl parseBase(const QString &text);

// `base` with the components of `path` ("auth/signout") appended to its path, whether or not the
// base ends with a slash. Invalid when the base is.
QUrl withPath(const QUrl &base, const QString &path);

// `base` with "v1" and then the components of `path` ("ai/deepgram/listen") appended to its path,
// whether or not the base ends with a slash. Invalid when the base is.
QUrl endpoint(const QUrl &base, const QString &path);
inline QUrl endpoint(const QString &path)
{
    return endpoint(api(), path);
}

} // namespace QuenloAPI
