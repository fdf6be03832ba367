/*
 * Offers the stored favourites for one text and saves the text's own look as a new one. A list of
 * check marks, one per favourite in store order, drives the pull-down: matches() derives it,
 * menu() pairs it with the styles by index, and shownChecks() reads it back from the menu on show
 * so that refresh() can compare. A change of the store rebuilds without comparing, since a name or
 * look can change while the marks stay equal.
 */
#include "TextFavoritesRow.h"

#include "TextInspectorRows.h"
#include "editor/commands/SettingsOpener.h"
#include "editor/state/DocumentState.h"
#include "editor/state/EditorServices.h"
#include "editor/state/RefusalAlert.h"
#include "inspectors/widgets/PaneParts.h"
#include "media/StyleStores.h"
#include "platform/dialogs/DialogService.h"
#include "platform/process/Async.h"
#include "styles/StyleStore.h"
#include "styles/widgets/StylePreviewImage.h"
#include "styles/widgets/StyledPopUpButton.h"
#include "texts/TextFavorites.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

// The id and the name are taken by value, so they live in the coroutine while the question is
// open; the state is a reference and must outlive it. Cancelling gives no name and stores nothing.
// Saving gets only the clip's id, so the look is looked up after the answer and not when the
// button was pressed.
QCoro::Task<> askAndSave(AppState &state, QUuid clipID, QString proposed)
{
    const std::optional<QString> name = co_await editorServices(state).dialogs().askText(TextRequest {
        QStringLiteral("Save as Favorite"),
        QStringLiteral(
            "Favorites are offered here for every text and can be edited in Settings › Text Styles."),
        QStringLiteral("Name"), proposed, QStringLiteral("Save"), QStringLiteral("Cancel")});
    if (name)
        saveTextFavorite(state, clipID, *name);
}

} // namespace

TextFavoritesRow::TextFavoritesRow(AppState &state, Clip handedIn, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_clip(std::move(handedIn))
{
    setObjectName(QStringLiteral("FavoritesRow"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_pullDown = new StyledPopUpButton(menu(matches()), this);
    m_pullDown->setToolTip(QStringLiteral("Give this text the look of a saved favorite"));
    m_save = PaneParts::smallButton(QStringLiteral("star.fill"), QStringLiteral("Save…"), this);
    m_save->setToolTip(QStringLiteral("Save this text's look as a favorite"));
    connect(m_save, &QPushButton::clicked, this, &TextFavoritesRow::saveAsFavorite);
    row->addStretch(1);
    row->addWidget(m_pullDown);
    row->addWidget(m_save);
    row->addStretch(1);
    connect(&textStyles(state), &StyleStore::stylesChanged, this, &TextFavoritesRow::rebuild);
}

QList<bool> TextFavoritesRow::matches() const
{
    const std::optional<CaptionStyle> look = textLook(m_state, m_clip.id);
    QList<bool> checks;
    for (const CaptionStyle &favorite : textStyles(m_state).styles())
        checks.append(looksMatch(look, favorite));
    return checks;
}

QList<bool> TextFavoritesRow::shownChecks() const
{
    QList<bool> checks;
    // first() needs a section to exist; menu() puts in exactly one, even when there are no
    // favourites.
    for (const StyledMenuItem &item : m_pullDown->menu().sections.first().items)
        checks.append(item.checked);
    return checks;
}

StyledMenu TextFavoritesRow::menu(const QList<bool> &checks) const
{
    StyledMenuSection favorites;
    const QList<CaptionStyle> &styles = textStyles(m_state).styles();
    for (qsizetype i = 0; i < styles.size(); ++i) {
        const CaptionStyle &favorite = styles[i];
        const std::optional<QImage> preview = StylePreviewImage::image(favorite, favorite.name, 26, 170);
        // The id travels as text and is parsed again in onSelect. A favourite without a preview
        // gets an empty image, and value() reads a missing check as unchecked.
        favorites.items.append({favorite.id.toString(QUuid::WithoutBraces), favorite.name, std::nullopt,
                                preview.value_or(QImage()), checks.value(i)});
    }
    StyledMenu menu;
    menu.sections = {favorites};
    menu.pullDownTitle = QStringLiteral("Apply Favorite");
    // The callbacks below take the state's address and the clip's id instead of this, so they do
    // not depend on the row.
    AppState *state = &m_state;
    menu.extras
        = {{QStringLiteral("Edit Favorites…"), [state] { openSettings(*state, SettingsTab::textStyles); }}};
    const QUuid clipID = m_clip.id;
    menu.onSelect = [state, clipID](const QString &id) {
        const QUuid favoriteID = QUuid::fromString(id);
        if (!favoriteID.isNull())
            showRefusal(*state, applyTextFavorite(*state, clipID, favoriteID));
    };
    return menu;
}

// A slider drag refreshes on every step and seldom changes a check mark, so only a changed one
// builds the rows and their previews again.
void TextFavoritesRow::refresh()
{
    // With marks off, on, off, the drag step that leaves the second look gives off, off, off and
    // rebuilds once; the steps after it compare equal.
    const QList<bool> checks = matches();
    if (checks != shownChecks())
        m_pullDown->setMenu(menu(checks));
}

void TextFavoritesRow::rebuild()
{
    m_pullDown->setMenu(menu(matches()));
}

void TextFavoritesRow::saveAsFavorite()
{
    const QString proposed = inspectedOverlay(documentState(m_state).project(), m_clip).style.fontLabel();
    Async::detach(askAndSave(m_state, m_clip.id, proposed));
}
