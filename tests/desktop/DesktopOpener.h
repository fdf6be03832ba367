#pragma once

// Catches what the program hands to the desktop to open or reveal: through Qt's desktop services,
// and through an xdg-open of its own found first on PATH, which notes what it was given. For as
// long as it lives.

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

class DesktopOpener : public QObject
{
    Q_OBJECT

public:
    DesktopOpener();
    ~DesktopOpener() override;

    // Everything opened so far, in order.
    QStringList opened() const;

public slots:
    void open(const QUrl &url);

private:
    QByteArray m_path;
    QTemporaryDir m_folder;
    QStringList m_opened;
};
