#pragma once

// The content of the Settings window: a tab view of exactly 1200 x 780 points with six tabs, in the
// order of SettingsTab: "Account", "Transcription", "Keywords", "Subtitle Styles", "Text Styles" and
// "AI". The account tab shows the account views' settings over the store it is given; the styles
// tabs manage the editor state's caption styles and text favourites. The tabs show as a segmented
// row (SettingsTabBar.h), and the form tabs put their content at one spot
// (account/widgets/SettingsColumn.h), so switching tabs never moves it.
//
// The tab shown follows the editor state's settingsTab by three rules: when the view is shown it
// takes the state's tab; when the state's tab changes (a panel asks for one, even while the window
// is hidden) it switches there; when the person picks a tab the state takes it, unless it already
// holds it. So a reopened window shows the tab last shown or last asked for.
//
// Threads: main thread. The state and the account store must outlive the view.

#include "account/widgets/AccountViewContext.h"
#include "editor/state/SettingsTab.h"

#include <QSize>
#include <QTabWidget>

class AppState;

class SubtitleSettingsView : public QTabWidget
{
    Q_OBJECT

public:
    static constexpr QSize fixedSize {1200, 780};

    SubtitleSettingsView(AppState &state, AccountViewContext account, QWidget *parent = nullptr);

    SettingsTab shownTab() const { return SettingsTab(currentIndex()); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addTabs(AccountViewContext account);
    void tabPicked(int index);

    AppState &m_state;
};
