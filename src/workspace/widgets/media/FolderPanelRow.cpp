/*
 * Shows one media folder as a row of symbol, two lines of text and a stop button. The caller says
 * whether the folder exists; that one flag selects the symbol, the detail text and its colour, and
 * nothing here touches the disk or updates the row later. A click on the button emits
 * stopRequested with the stored URL, leaving the action to whoever listens.
 */
#include "workspace/widgets/media/FolderPanelRow.h"

#include "kit/Icons.h"
#include "kit/widgets/text/ElidedText.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "model/workspace/CanonicalPath.h"
#include "workspace/folder/ShownPaths.h"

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
    , m_stop(kit::makeSymbolButton(QStringLiteral("xmark.circle.fill"), 13, 20,
                                   kit::colour(kit::Colour::textTertiary),
                                   QStringLiteral("Stop using this folder in place"), this))
{
    setObjectName(QStringLiteral("FolderPanelRow"));
    // Cleaning removes a trailing slash, without which the name below would be lost:
    // QFileInfo::fileName() gives "" for "/media/clips/" but "clips" for "/media/clips".
    const QString path = QDir::cleanPath(localPath(folder));
    m_detail = exists ? Workspace::shownPath(path) : QStringLiteral("Missing");

    auto *symbol = new QLabel(this);
    symbol->setPixmap(exists ? kit::Icons::pixmap(u"folder", 14, kit::colour(kit::Colour::textSecondary),
                                                  devicePixelRatioF())
                             : kit::Icons::pixmap(u"exclamationmark.triangle.fill", 14,
                                                  kit::colour(kit::Colour::warning), devicePixelRatioF()));
    auto *name = kit::makeLabel(QFileInfo(path).fileName(), kit::TextRole::callout, kit::Weight::medium,
                                kit::Colour::text, this);
    // Eliding in the middle keeps both the start of the path and the folder's own name readable
    // when the row is narrow.
    auto *detail = new kit::ElidedText(Qt::ElideMiddle, this);
    detail->setFont(kit::font(kit::TextRole::caption, kit::Weight::regular));
    detail->setText(m_detail);
    kit::setTextColour(
        *detail, exists ? kit::colour(kit::Colour::textSecondary, 0.7) : kit::colour(kit::Colour::warning));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(name);
    texts->addWidget(detail);

    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    line->addWidget(symbol);
    // The stretch gives spare width to the texts, which keeps the stop button at the trailing
    // edge.
    line->addLayout(texts, 1);
    line->addWidget(m_stop);
    // Sends the URL as it was given, not the cleaned path, so the listener can match it against
    // its own list.
    connect(m_stop, &QToolButton::clicked, this, [this] { emit stopRequested(m_folder); });
}
