// The headers that most sources of a library read, parsed once for all the libraries instead of
// once per source: Qt's containers and strings, QImage, QCoro's task and the standard library's
// staples. Made with the include folders of Qt's Gui and of QCoro (CMakeLists.txt), so a library
// that links neither still compiles these; it fails to link if it uses them.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUuid>

#if __has_include(<QImage>)
#include <QImage>
#endif
#if __has_include(<QCoroTask>)
#include <QCoroTask>
#endif
