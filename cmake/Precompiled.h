// The headers that most sources of a library read, parsed once per library instead of once per
// source: Qt's containers and strings, QCoro's task and the standard library's staples. Headers of
// a Qt module or of QCoro come in only where the library links them.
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
