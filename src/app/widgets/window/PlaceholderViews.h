#pragma once

// Stand-ins for the views that other parts of the program will bring: each is an empty dark panel
// named after the view it stands for (its objectName, also written faintly in its middle), so
// that tests and screenshots find it.
//
// Threads: main thread.

#include <QString>
#include <QWidget>

class PlaceholderView : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderView(const QString &viewName, QWidget *parent = nullptr);
};
