#include "app/widgets/window/PlaceholderViews.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderView::PlaceholderView(const QString &viewName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(viewName);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    // The view's name, faint, so that a person looking at a screenshot knows which window is which.
    auto *name = new QLabel(viewName, this);
    name->setAlignment(Qt::AlignCenter);
    name->setForegroundRole(QPalette::PlaceholderText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
}
