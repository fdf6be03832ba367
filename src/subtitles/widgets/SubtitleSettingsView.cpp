/*
 * Fills a tab widget with the settings pages and keeps its current tab equal to the one in the
 * sheet state. A change on either side is carried to the other; tabPicked() writes just when the
 * values differ, which ends the round trip. Tab index and SettingsTab value are converted by a
 * plain cast, so the order of the tabs carries meaning.
 */
#include "SubtitleSettingsView.h"

#include "KeywordsSettingsView.h"
#include "SettingsTabBar.h"
#include "TranscriptionSettingsView.h"
#include "account/widgets/AccountSettingsView.h"
#include "editor/state/SheetState.h"
#include "kit/Icons.h"
#include "kit/Palette.h"
#include "media/StyleStores.h"
#include "styles/widgets/StylesWindowView.h"
#include "subtitles/SubtitleServices.h"
#include "templates/TemplateServices.h"
#include "templates/widgets/AISettingsView.h"

SubtitleSettingsView::SubtitleSettingsView(AppState &state, AccountViewContext account, QWidget *parent)
    : QTabWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("SubtitleSettingsView"));
    setFixedSize(fixedSize);
    // A replacement tab bar has to be set before the first tab is added.
    setTabBar(new SettingsTabBar(this));
    setDocumentMode(true);
    addTabs(std::move(account));
    setCurrentIndex(int(sheetState(state).settingsTab()));
    connect(&sheetState(state).settingsTab, &ObservedSignals::changed, this,
            [this] { setCurrentIndex(int(sheetState(m_state).settingsTab())); });
    // Connected after the tabs are in: adding the first one makes it current, and tabPicked()
    // would then write index 0 over the state's tab.
    connect(this, &QTabWidget::currentChanged, this, &SubtitleSettingsView::tabPicked);
}

void SubtitleSettingsView::addTabs(AccountViewContext account)
{
    TranscriptionSettings &settings = transcription(m_state);
    // The entries must stand in the order of SettingsTab. The pages are made without a parent, and
    // addTab() gives them one.
    const struct
    {
        QWidget *page;
        const char *title;
        const char16_t *symbol;
    } tabs[] = {
        {new AccountSettingsView(std::move(account)), "Account", u"person.crop.circle"},
        {new TranscriptionSettingsView(settings), "Transcription", u"waveform"},
        {new KeywordsSettingsView(settings), "Keywords", u"textformat.abc"},
        {new StylesWindowView(captionStyles(m_state), false), "Subtitle Styles", u"captions.bubble"},
        {new StylesWindowView(textStyles(m_state), true), "Text Styles", u"textformat"},
        {new AISettingsView(aiSettings(m_state)), "AI", u"sparkles"},
    };
    for (const auto &tab : tabs)
        addTab(tab.page, kit::Icons::icon(tab.symbol, 16, kit::colour(kit::Colour::bright)),
               QString::fromLatin1(tab.title));
}

void SubtitleSettingsView::showEvent(QShowEvent *event)
{
    setCurrentIndex(int(sheetState(m_state).settingsTab()));
    QTabWidget::showEvent(event);
}

void SubtitleSettingsView::tabPicked(int index)
{
    const SettingsTab tab = SettingsTab(index);
    if (index >= 0 && sheetState(m_state).settingsTab() != tab)
        sheetState(m_state).settingsTab.set(tab);
}
