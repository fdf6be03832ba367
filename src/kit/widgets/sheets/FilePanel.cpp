#include "kit/widgets/sheets/FilePanel.h"

#include "kit/Icons.h"
#include "kit/widgets/sheets/WindowDimmer.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "kit/widgets/theme/Fields.h"
#include "kit/widgets/theme/ScrollAreas.h"

#include <QAbstractFileIconProvider>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeView>

namespace kit {

namespace {

constexpr int toolPoints = 16, rowPoints = 16;

// Folders and files by the kit's symbols, in place of the style's stock pictures: folders in the
// accent, as the places and the list show them, files in the secondary tone.
class SymbolIcons : public QAbstractFileIconProvider
{
public:
    QIcon icon(IconType type) const override
    {
        switch (type) {
        case Computer:
            return plain(u"desktopcomputer");
        case Trashcan:
            return plain(u"trash");
        case File:
            return plain(u"doc");
        case Desktop:
        case Drive:
        case Folder:
        case Network:
            break;
        }
        return folder(u"folder");
    }

    QIcon icon(const QFileInfo &info) const override
    {
        if (info.isRoot())
            return plain(u"desktopcomputer");
        if (info.isDir())
            return folder(placeSymbol(info.absoluteFilePath()));
        return plain(u"doc");
    }

private:
    // Home and Videos by their own symbols, as the places list them.
    QStringView placeSymbol(const QString &path) const
    {
        if (path == m_home)
            return u"house";
        if (path == m_videos)
            return u"film";
        return u"folder";
    }
    static QIcon folder(QStringView symbol) { return Icons::icon(symbol, rowPoints, colour(Colour::accent)); }
    static QIcon plain(QStringView symbol)
    {
        return Icons::icon(symbol, rowPoints, colour(Colour::textSecondary));
    }

    // Read once: the Videos folder's name comes from a file the desktop writes.
    const QString m_home = QDir::homePath();
    const QString m_videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
};

SymbolIcons &symbolIcons()
{
    static SymbolIcons icons;
    return icons;
}

// The accept button (Open, Save, or the request's own word) is the panel's prominent default.
void giveButtonsRoles(QFileDialog &panel)
{
    auto *box = panel.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (!box)
        return;
    for (QAbstractButton *button : box->buttons()) {
        button->setIcon(QIcon());
        const bool accepts = box->buttonRole(button) == QDialogButtonBox::AcceptRole;
        setButtonRole(*button, accepts ? ButtonRole::prominent : ButtonRole::bordered);
    }
}

// Each time the panel shows, its buttons in their roles: the panel makes them anew for saving.
class WhileShown : public QObject
{
public:
    explicit WhileShown(QFileDialog &panel)
        : QObject(&panel)
        , m_panel(panel)
    {
        panel.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_panel && event->type() == QEvent::Show)
            giveButtonsRoles(m_panel);
        return false;
    }

private:
    QFileDialog &m_panel;
};

void dressTools(QFileDialog &panel)
{
    const struct
    {
        const char *name;
        QStringView symbol;
        ButtonRole role;
    } tools[] = {{"backButton", u"chevron.left", ButtonRole::plain},
                 {"forwardButton", u"chevron.right", ButtonRole::plain},
                 {"toParentButton", u"arrow.up", ButtonRole::plain},
                 {"newFolderButton", u"folder.badge.plus", ButtonRole::plain},
                 {"listModeButton", u"square.grid.2x2", ButtonRole::segment},
                 {"detailModeButton", u"list.bullet", ButtonRole::segment}};
    for (const auto &tool : tools) {
        auto *button = panel.findChild<QToolButton *>(QLatin1String(tool.name));
        if (!button)
            continue;
        button->setIcon(Icons::icon(tool.symbol, toolPoints, colour(Colour::text)));
        button->setIconSize(QSize(toolPoints, toolPoints));
        setButtonRole(*button, tool.role);
    }
}

void dressFields(QFileDialog &panel)
{
    if (auto *name = panel.findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        frameField(*name);
    for (const char *list : {"sidebar", "listView", "treeView"}) {
        if (auto *view = panel.findChild<QAbstractItemView *>(QLatin1String(list))) {
            frameField(*view);
            useThinScrollBars(*view);
        }
    }
    // A long place name is cut at the places' edge rather than scrolled to.
    if (auto *places = panel.findChild<QAbstractItemView *>(QStringLiteral("sidebar"))) {
        places->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        places->setTextElideMode(Qt::ElideRight);
    }
    if (auto *details = panel.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        details->header()->setFont(font(TextRole::caption, Weight::medium));
        setTone(*details->header(), Colour::textSecondary);
    }
    for (const char *label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
        if (auto *text = panel.findChild<QLabel *>(QLatin1String(label)))
            setTone(*text, Colour::textSecondary);
    }
}

} // namespace

void dressFilePanel(QFileDialog &panel)
{
    panel.setIconProvider(&symbolIcons());
    dressTools(panel);
    dressFields(panel);
    giveButtonsRoles(panel);
    // The desktop's window frame resizes it; the corner grip would sit on the buttons' edge.
    panel.setSizeGripEnabled(false);
    new WhileShown(panel);
    dimWindowWhileShown(panel);
}

} // namespace kit
