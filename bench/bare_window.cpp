// The yardstick of bench/app-launch: the least a Qt program does to show one window of the
// welcome window's size, in the same style. Given a document, it first reads and decodes it with
// the editor's own reader, the least an open of that document can cost before its window shows.
//
//   bench_bare_window [DOCUMENT]
#include "model/project/ProjectDocument.h"

#include <QApplication>
#include <QFile>
#include <QStyleFactory>
#include <QWidget>

#include <cstdio>

namespace {

bool readDocument(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const Result<ProjectDocument> document = ProjectDocument::read(file.readAll());
    return document && !document->project.tracks.isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc > 1 && !readDocument(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "could not read %s\n", argv[1]);
        return 1;
    }
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(960, 640);
    window.show();
    return app.exec();
}
