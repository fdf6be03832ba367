/*
 * Shows a recognized library folder as a card with icon, texts, an open button and a stop button.
 * Both buttons only emit signals carrying the stored folder URL. The constructor works out the
 * shortened path first, and makeTexts() then reads it together with the folder, so both members
 * have to be set before that call. The texts sit in a widget of their own, which takes the spare
 * width of the row.
 */
#include "workspace/widgets/media/LibraryFolderPanelRow.h"

#include "kit/widgets/text/Badge.h"
#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/folder/ShownPaths.h"
#include "workspace/media/LibraryLink.h"
#include "workspace/widgets/sidebar/LibraryIcon.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The colour comes from LibraryCard::tint(), so the badge follows a change of that value without
// an edit here.
QLabel *badge(QWidget *parent)
{
    return new kit::Badge(QStringLiteral("Tessaline library"), LibraryCard::tint(), parent);
}

} // namespace

LibraryFolderPanelRow::LibraryFolderPanelRow(const QUrl &folder, QWidget *parent)
    : LibraryCard(8, parent)
    , m_folder(folder)
    , m_detail(Workspace::shownPath(QDir::cleanPath(localPath(folder))))
    , m_open(new QPushButton(QStringLiteral("Open in Tessaline"), this))
    , m_stop(kit::makeSymbolButton(QStringLiteral("xmark.circle.fill"), 13, 20,
                                   kit::colour(kit::Colour::textSecondary),
                                   QStringLiteral("Stop using this library in place"), this))
{
    setObjectName(QStringLiteral("LibraryFolderPanelRow"));
    m_open->setFont(kit::font(kit::TextRole::subheadline, kit::Weight::regular));
    // In a dialog, push buttons are auto-default and can be pressed by Return; turning that off
    // keeps Return from opening the library by accident.
    m_open->setAutoDefault(false);
    kit::setButtonRole(*m_open, kit::ButtonRole::bordered);
    // The lookup decides the help text alone; the button stays enabled and emits the same signal
    // either way.
    m_open->setToolTip(LibraryLink::appURL()
                           ? QStringLiteral("Open this library in Tessaline")
                           : QStringLiteral("Tessaline is not installed; this opens its download page."));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(8, 6, 8, 6);
    line->setSpacing(10);
    line->addWidget(new LibraryIcon(30, this));
    // With the only stretch factor in the row, the texts grow and shrink while the icon and
    // buttons keep to their own widths.
    line->addWidget(makeTexts(), 1);
    line->addWidget(m_open);
    line->addWidget(m_stop);
    connect(m_open, &QPushButton::clicked, this, [this] { emit openRequested(m_folder); });
    connect(m_stop, &QToolButton::clicked, this, [this] { emit stopRequested(m_folder); });
}

// Builds the middle column and returns it for the constructor to place. The container has this row
// as its parent from the start, and the labels have the container, so Qt's ownership covers them.
QWidget *LibraryFolderPanelRow::makeTexts()
{
    auto *texts = new QWidget(this);
    auto *title = new QHBoxLayout;
    title->setSpacing(6);
    // The path is cleaned again here because fileName() is empty for a path that ends in a slash.
    title->addWidget(kit::makeLabel(QFileInfo(QDir::cleanPath(localPath(m_folder))).fileName(),
                                    kit::TextRole::callout, kit::Weight::semibold, kit::Colour::text, texts));
    title->addWidget(badge(texts));
    // The stretch takes up the rest of the line, so the badge stays right beside the name instead
    // of drifting away from it.
    title->addStretch();
    auto *path = new kit::ElidedText(Qt::ElideMiddle, texts);
    path->setFont(kit::font(kit::TextRole::caption, kit::Weight::regular));
    path->setText(m_detail);
    kit::setTextColour(*path, kit::colour(kit::Colour::textSecondary, 0.7));
    auto *recognized = kit::makeLabel(
        QStringLiteral(
            "Recognized: clips are used in place, and Claude Code can search its tags and highlights "
            "from here."),
        kit::TextRole::caption, kit::Weight::regular, kit::Colour::textSecondary, texts);
    // Lets the long sentence break over several lines; otherwise its full length would set the
    // least width of the row.
    recognized->setWordWrap(true);
    auto *column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    column->addLayout(title);
    column->addWidget(path);
    column->addWidget(recognized);
    return texts;
}
