#pragma once

// The AI tab of the Settings window: one sentence on what cloning a reel does; then, under
// "Fetching", the browser whose cookies yt-dlp may read for reels behind a login ("Log in with"),
// and where the two tools cloning needs were found. The tab is a grouped form at most 560 wide,
// placed like every Settings pane's (account/widgets/SettingsColumn.h).
//
// The picker offers None, Chrome, Firefox, Brave and Edge: yt-dlp reads Safari's cookies only on
// macOS, so Safari is not offered, but a stored key that is not offered (such as "safari") shows
// as one more entry and stays as it is. Choosing an entry writes AISettings::cookiesBrowser at once
// ("" for None); the picker follows the setting when it changes elsewhere.
//
// The tool rows show the path ReelDownloader::locate finds, or the not-installed text. The lookup
// runs on the thread pool each time the tab shows and each time the application becomes active,
// and nothing is kept between those moments, so a tool installed meanwhile shows at the next; a
// slow login shell never holds the window. toolsChecked() follows once the answers show.
//
// Threads: main thread.

#include <QCoroTask>
#include <QWidget>

class AISettings;
class QComboBox;
class QLabel;

class AISettingsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int formWidth = 560;

    explicit AISettingsView(AISettings &ai, QWidget *parent = nullptr);

    // Looks for yt-dlp and ffmpeg again.
    void checkTools();

    QComboBox *browserPicker() const { return m_picker; }
    QLabel *ytDlpValue() const { return m_ytDlp; }
    QLabel *ffmpegValue() const { return m_ffmpeg; }

signals:
    void toolsChecked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *makeForm();
    void fillPicker();
    void choose(int index);
    QCoro::Task<> lookUpTools(int lookup);

    AISettings &m_ai;
    QComboBox *m_picker;
    QLabel *m_ytDlp;
    QLabel *m_ffmpeg;
    int m_lookups = 0;
};
