#pragma once

// Collects what the program logs while one of these lives, instead of printing it. One at a time,
// on the main thread.

#include <QList>
#include <QString>
#include <QtGlobal>

class LogCapture
{
public:
    struct Message
    {
        QString category;
        QString text;
    };

    LogCapture()
    {
        s_messages.clear();
        m_previous
            = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &context, const QString &text) {
                  s_messages.append({QString::fromUtf8(context.category), text});
              });
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    const QList<Message> &messages() const { return s_messages; }
    // The texts logged under `category`.
    QStringList texts(const QString &category) const
    {
        QStringList found;
        for (const Message &message : s_messages) {
            if (message.category == category)
                found << message.text;
        }
        return found;
    }

private:
    static inline QList<Message> s_messages;
    QtMessageHandler m_previous = nullptr;
};
