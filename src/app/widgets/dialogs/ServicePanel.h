#pragma once

// The dialog service's open and save panel: Qt's own file dialog, dressed by the kit, which can
// also propose a folder that is not made yet. A question about a folder to be made (the New
// Workspace sheet's ~/Videos/Vistrel before the first workspace) opens on the nearest folder that
// exists with the rest typed as the name; Choose takes that name as it stands, and the asker
// makes the folder. Qt's own panel greys its accept button on a folder that does not exist and
// refuses it, so while the proposal stands the button stays enabled and accept() takes it. Going
// to another folder drops the proposal.
//
// Threads: main thread.

#include <QFileDialog>

class ServicePanel : public QFileDialog
{
public:
    // Opens in `folder`, which must exist.
    ServicePanel(QWidget *parent, const QString &title, const QString &folder);

    // Types `folder`, a folder below the one shown that is not made yet, as the name to choose.
    void propose(const QString &folder);

    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the name as typed is the proposed folder, still not made.
    bool proposalStands() const;

    QString m_proposed;
};

// The folder at or above `path` that exists; home when none does.
QString nearestFolder(const QString &path);
