#pragma once

// What the Clone Reel sheet says is missing before a clone can run, on a faint yellow card. The
// downloader tool comes first: without yt-dlp the card shows the apt command that installs it (in
// monospace, with "Copy", which reads "Copied" once pressed, and "Check Again"); with the tool but
// no account token it asks to sign in, with "Open Settings…". The sheet decides what is missing
// and what the buttons do; the card only shows it.
//
// Threads: main thread.

#include <QWidget>

class QPushButton;
class WrappingText;

class CloneSetupNotice : public QWidget
{
    Q_OBJECT

public:
    static constexpr auto installCommand = "sudo apt install yt-dlp ffmpeg";

    enum class Missing { nothing, tool, signIn };

    explicit CloneSetupNotice(QWidget *parent = nullptr);

    // Hides the card when nothing is missing.
    void setMissing(Missing missing);
    void setCopied(bool copied);

    QWidget *toolPart() const { return m_tool; }
    QWidget *signInPart() const { return m_signIn; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *checkAgainButton() const { return m_checkAgain; }
    QPushButton *openSettingsButton() const { return m_openSettings; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *makeToolPart();
    QWidget *makeSignInPart();

    QPushButton *m_copy = nullptr;
    QPushButton *m_checkAgain = nullptr;
    QPushButton *m_openSettings = nullptr;
    QWidget *m_tool;
    QWidget *m_signIn;
};
