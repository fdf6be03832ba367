#pragma once

// Stand-ins for the views that other parts of the program will bring: each is an empty dark panel
// named after the view it stands for (its objectName, also written faintly in its middle), so
// that tests and screenshots find it. The
// welcome view alone does something already: on first showing it hands the delegate the opener
// of the project window, as the real welcome view will.
//
// Threads: main thread.

#include <QString>
#include <QWidget>

#include <functional>

class PlaceholderView : public QWidget
{
    Q_OBJECT

public:
    explicit PlaceholderView(const QString &viewName, QWidget *parent = nullptr);
};

class WelcomeView : public PlaceholderView
{
    Q_OBJECT

public:
    // `appeared` runs once, the first time the view is shown.
    explicit WelcomeView(std::function<void()> appeared, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::function<void()> m_appeared;
};
