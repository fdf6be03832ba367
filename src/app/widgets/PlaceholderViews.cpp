/*
 * Implements the named, background-filled panel and the welcome view built on it, which reports
 * its first showing through a callback.
 */
#include "PlaceholderViews.h"

PlaceholderView::PlaceholderView(const QString &viewName, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(viewName);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
}

WelcomeView::WelcomeView(std::function<void()> appeared, QWidget *parent)
    : PlaceholderView(QStringLiteral("WelcomeView"), parent)
    , m_appeared(std::move(appeared))
{
}

void WelcomeView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The member is emptied before the call, so a repeated show finds nothing to run.
    if (auto appeared = std::exchange(m_appeared, nullptr))
        appeared();
}
