#pragma once

// The model choices of the AI features, kept in the store it is given (the standard store, also
// with a profile). This first form only holds that store; it reads and offers no settings until
// the AI settings land.

#include <QSettings>

class AISettings
{
public:
    explicit AISettings(QSettings &defaults)
        : m_defaults(defaults)
    {
    }
    AISettings(const AISettings &) = delete;
    AISettings &operator=(const AISettings &) = delete;

    QSettings &defaults() const { return m_defaults; }

private:
    QSettings &m_defaults;
};
