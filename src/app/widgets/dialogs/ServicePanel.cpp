/*
 * Lets Qt's file dialog accept one folder that does not exist yet. propose() records the path and
 * types it as the name, and from then on accept() and the filter on the accept button both ask
 * proposalStands() whether the panel still names that path. Without a standing proposal the panel
 * behaves as Qt's own.
 */
#include "app/widgets/dialogs/ServicePanel.h"

#include "kit/widgets/sheets/FilePanel.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit *nameField(const QFileDialog &panel)
{
    return panel.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
}

// Null when the box has no Open button; propose() then only fills in the name.
QPushButton *acceptButton(const QFileDialog &panel)
{
    auto *box = panel.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    return box ? box->button(QDialogButtonBox::Open) : nullptr;
}

} // namespace

QString nearestFolder(const QString &path)
{
    // A relative path is taken from home. With /home/a as the deepest existing folder,
    // /home/a/Videos/Vistrel climbs two steps and stops there.
    QFileInfo info(QDir::cleanPath(QDir::home().absoluteFilePath(path)));
    while (!info.isDir()) {
        const QString up = info.absolutePath();
        // The root is its own parent, so this ends the climb when not even the root is a folder.
        if (up == info.absoluteFilePath())
            return QDir::homePath();
        info.setFile(up);
    }
    return info.absoluteFilePath();
}

ServicePanel::ServicePanel(QWidget *parent, const QString &title, const QString &folder)
    : QFileDialog(parent, title, folder)
{
    // Qt's own widgets, so it looks like the rest of the program on X11 and Wayland alike and
    // tests can drive it.
    setOption(QFileDialog::DontUseNativeDialog);
    kit::dressFilePanel(*this);
}

void ServicePanel::propose(const QString &folder)
{
    const QString shown = directory().absolutePath();
    const QString rest = QDir(shown).relativeFilePath(QDir::cleanPath(folder));
    // A path starting with ".." lies outside the shown folder and cannot be typed as a name below
    // it.
    if (QFileInfo::exists(folder) || rest.isEmpty() || rest.startsWith(QStringLiteral("..")))
        return;
    m_proposed = QDir::cleanPath(folder);
    selectFile(rest);
    if (QPushButton *button = acceptButton(*this)) {
        button->installEventFilter(this);
        // The filter sees only later changes, so a button already disabled is enabled here.
        button->setEnabled(true);
    }
    connect(this, &QFileDialog::directoryEntered, this, [this, rest, shown](const QString &entered) {
        QLineEdit *name = nameField(*this);
        // The same relative name would mean another path in the new folder. A name the person has
        // edited is left alone.
        if (name && name->text() == rest && QDir::cleanPath(entered) != shown)
            name->clear();
    });
}

bool ServicePanel::proposalStands() const
{
    // selectedFiles() resolves the typed name against the current folder, so editing the name or
    // moving elsewhere ends the match.
    const QStringList chosen = selectedFiles();
    return !m_proposed.isEmpty() && chosen.size() == 1 && QDir::cleanPath(chosen.first()) == m_proposed
        && !QFileInfo::exists(m_proposed);
}

void ServicePanel::accept()
{
    if (proposalStands())
        QDialog::accept();
    else
        QFileDialog::accept();
}

bool ServicePanel::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QPushButton *>(watched);
    // Enabling sends another EnabledChange, but the button is enabled by then, so this does not
    // repeat.
    if (button && event->type() == QEvent::EnabledChange && !button->isEnabled() && proposalStands())
        button->setEnabled(true);
    return QFileDialog::eventFilter(watched, event);
}
