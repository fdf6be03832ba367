/*
 * Builds the row for a folder that is a recognized library: a tinted card with an icon, the name
 * and a badge, the path, an explanation, and two buttons. The texts are made by makeTexts(), which
 * reads the folder and detail that the constructor has set. Both buttons only emit a signal with
 * the folder, so opening and stopping are up to the receiver.
 */
#include "LibraryFolderPanelRow.h"

#include "ElidedLabel.h"
#include "LibraryIcon.h"
#include "WelcomeLook.h"
#include "model/CanonicalPath.h"
#include "workspace/LibraryLink.h"
#include "workspace/ShownPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Style sheets take colours as text, with the alpha as a fraction: opaque red becomes
// "rgba(255,0,0,1)".
QString rgba(const QColor &colour)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue())
        .arg(colour.alphaF());
}

QLabel *badge(QWidget *parent)
{
    auto *label = WelcomeLook::label(QStringLiteral("Tessaline library"), 9, QFont::DemiBold,
                                     LibraryCard::tint(), parent);
    // The badge's fill is the colour of its text at 0.15 strength, so both follow the library's
    // tint.
    label->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 6px; padding: 1px 5px; }")
                             .arg(rgba(LibraryCard::tint(0.15))));
    return label;
}

} // namespace

LibraryFolderPanelRow::LibraryFolderPanelRow(const QUrl &folder, QWidget *parent)
    : LibraryCard(8, parent)
    , m_folder(folder)
    , m_detail(Workspace::shownPath(QDir::cleanPath(localPath(folder))))
    , m_open(new QPushButton(QStringLiteral("Open in Tessaline"), this))
    , m_stop(WelcomeLook::stopButton(WelcomeLook::secondary(),
                                     QStringLiteral("Stop using this library in place"), this))
{
    setObjectName(QStringLiteral("LibraryFolderPanelRow"));
    m_open->setFont(WelcomeLook::font(11));
    // In a dialog a push button is an automatic default, and Enter could press it; this turns that
    // off.
    m_open->setAutoDefault(false);
    m_open->setStyleSheet(WelcomeLook::borderedButtonStyle());
    // The app is looked up once, while the row is built, so the tooltip does not follow an
    // installation made while the row is shown.
    m_open->setToolTip(LibraryLink::appURL()
                           ? QStringLiteral("Open this library in Tessaline")
                           : QStringLiteral("Tessaline is not installed; this opens its download page."));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(8, 6, 8, 6);
    line->setSpacing(10);
    line->addWidget(new LibraryIcon(30, this));
    // The texts take the spare width, so the buttons stay at the right edge.
    line->addWidget(makeTexts(), 1);
    line->addWidget(m_open);
    line->addWidget(m_stop);
    connect(m_open, &QPushButton::clicked, this, [this] { emit openRequested(m_folder); });
    connect(m_stop, &QToolButton::clicked, this, [this] { emit stopRequested(m_folder); });
}

QWidget *LibraryFolderPanelRow::makeTexts()
{
    auto *texts = new QWidget(this);
    auto *title = new QHBoxLayout;
    title->setSpacing(6);
    // As in the detail text, the path is cleaned first, because a trailing slash would leave the
    // name empty.
    title->addWidget(WelcomeLook::label(QFileInfo(QDir::cleanPath(localPath(m_folder))).fileName(), 12,
                                        QFont::DemiBold, palette().color(QPalette::WindowText), texts));
    title->addWidget(badge(texts));
    // Takes up the rest of the line, so the badge stays right beside the name.
    title->addStretch();
    auto *path = new ElidedLabel(texts);
    path->setFont(WelcomeLook::font(10));
    path->setText(m_detail);
    WelcomeLook::setTextColour(*path, WelcomeLook::secondary(0.7));
    auto *recognized = WelcomeLook::label(
        QStringLiteral(
            "Recognized: clips are used in place, and Claude Code can search its tags and highlights "
            "from here."),
        10, QFont::Normal, WelcomeLook::secondary(), texts);
    // Without wrapping, the width of the whole sentence would become the least width of the row.
    recognized->setWordWrap(true);
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addLayout(title);
    column->addWidget(path);
    column->addWidget(recognized);
    return texts;
}
