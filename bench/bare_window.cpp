// The yardstick of bench/app-launch: the least a Qt program does to show one window of the
// welcome window's size, in the same style.
#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.setFixedSize(960, 640);
    window.show();
    return app.exec();
}
