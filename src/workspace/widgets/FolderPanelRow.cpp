/*
 * Builds the row for one folder: a symbol, the name above the path, and a stop button. Whether the
 * folder exists is passed in once and decides symbol, colour and detail text, so a later change on
 * disk needs a new row. The button only emits stopRequested with the folder and leaves the action
 * to the receiver.
 */
#include "FolderPanelRow.h"

#include "ElidedLabel.h"
#include "WelcomeLook.h"
#include "model/CanonicalPath.h"
#include "workspace/ShownPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

FolderPanelRow::FolderPanelRow(const QUrl &folder, bool exists, QWidget *parent)
    : QWidget(parent)
    , m_folder(folder)
    , m_exists(exists)
    , m_stop(WelcomeLook::stopButton(WelcomeLook::tertiary(),
                                     QStringLiteral("Stop using this folder in place"), this))
{
    setObjectName(QStringLiteral("FolderPanelRow"));
    // Cleaning drops a trailing slash, which would make the file name below empty: "/a/Clips/"
    // becomes "/a/Clips" and is shown as "Clips".
    const QString path = QDir::cleanPath(localPath(folder));
    m_detail = exists ? Workspace::shownPath(path) : QStringLiteral("Missing");

    auto *symbol = new QLabel(this);
    symbol->setPixmap(
        exists ? WelcomeLook::symbol(u"folder", 14, WelcomeLook::secondary(), *this)
               : WelcomeLook::symbol(u"exclamationmark.triangle.fill", 14, WelcomeLook::orange(), *this));
    auto *name = WelcomeLook::label(QFileInfo(path).fileName(), 12, QFont::Medium,
                                    palette().color(QPalette::WindowText), this);
    auto *detail = new ElidedLabel(this);
    detail->setFont(WelcomeLook::font(10));
    detail->setText(m_detail);
    WelcomeLook::setTextColour(*detail, exists ? WelcomeLook::secondary(0.7) : WelcomeLook::orange());
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(name);
    texts->addWidget(detail);

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(symbol);
    // The stretch gives the texts all spare width, which keeps the stop button at the right edge
    // and lets the path show as much as fits.
    line->addLayout(texts, 1);
    line->addWidget(m_stop);
    connect(m_stop, &QToolButton::clicked, this, [this] { emit stopRequested(m_folder); });
}
