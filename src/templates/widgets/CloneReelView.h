#pragma once

// The whole content of the Clone Reel window: a link goes in (typed, or taken from the clipboard's
// offer), the sheet says what is missing before a clone can run, starts the clone on the editor
// state's one cloner, follows its four stages and its error, lets it be cancelled or tried again,
// and closes its window when the clone made a project. The sheet keeps no cloning logic: it reads
// the cloner's stage, error and whether it runs, and calls clone and cancel.
//
// Invariants: what shows follows from the sheet's own values (the link, the clipboard's link, the
// tool lookup's last answer, "Copied") and the cloner's; refresh() sets every part in place from
// them, so the link field keeps its focus and text while the stages change. A clone started by
// another caller of the cloner shows here as running. "Clone Reel" (or "Try Again" after an error)
// is enabled only with yt-dlp found, an account token, a link that looks like one and no clone
// running; start() tests the same, and Return does nothing otherwise.
//
// Outside state is read at set moments, never on a timer: the clipboard when the sheet shows, and
// while it shows, when the application becomes active and when a window takes focus; yt-dlp (on
// the thread pool, so a slow login shell never holds the window) when the sheet shows, when the
// application becomes active while it shows and at "Check Again"; the token at every refresh. Nothing is kept
// between those moments, so a tool installed meanwhile is found at the next.
//
// The window keeps the sheet when it closes, so the link and "Copied" are there when it is opened
// again; closing it during a clone does not stop the clone.
//
// Threads: main thread. Failure: the cloner's error is the only message, in red under the rows.

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class AppState;
class CloneLinkRow;
class CloneProgressPanel;
class CloneSetupNotice;
class QLineEdit;
class QPushButton;
class WrappingText;

class CloneReelView : public QWidget
{
    Q_OBJECT

public:
    explicit CloneReelView(AppState &state, QWidget *parent = nullptr);

    // Clones the trimmed link when canClone() holds; does nothing otherwise.
    void start();
    bool canClone() const;
    // Takes the clipboard's text, trimmed, as the offered link when it looks like one and fits the
    // field.
    void refreshClipboard();
    // Looks for yt-dlp again; toolsChecked() follows once the answer is shown.
    void checkTools();

    QLineEdit *linkField() const;
    CloneLinkRow *linkRow() const { return m_linkRow; }
    QPushButton *clipboardOffer() const { return m_offer; }
    CloneSetupNotice *setupNotice() const { return m_notice; }
    CloneProgressPanel *progress() const { return m_progress; }
    WrappingText *errorLine() const { return m_error; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *cloneButton() const { return m_clone; }

    // 440 wide, and as high as what shows needs, never below 420. The height is the sheet's own
    // answer, not its texts' height for a width, so the window takes it whole.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

signals:
    void toolsChecked();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *makeHeader();
    QWidget *makeButtons();
    void follow();
    void refresh();
    void copyInstallCommand();
    void closeWindow();
    bool signedIn() const;
    bool running() const;
    QCoro::Task<> lookUpTool(int lookup);
    static QCoro::Task<> runClone(QPointer<CloneReelView> view, AppState &state, QString link);

    AppState &m_state;
    std::optional<QString> m_clipboardLink;
    // None until the first lookup answers, so the sheet never flashes the tool notice.
    std::optional<bool> m_helperInstalled;
    bool m_copied = false;
    int m_lookups = 0;

    CloneLinkRow *m_linkRow;
    QPushButton *m_offer;
    CloneSetupNotice *m_notice;
    CloneProgressPanel *m_progress;
    WrappingText *m_error;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_clone = nullptr;
};
