// The style widgets alone in windows, for scripts/screenshots to grab; VISTREL_STYLES_SCENE picks
// one:
// - "caption" (titled "Style Editor"): the editor of the "Soft Pill" caption style;
// - "text" (titled "Text Favourite Editor"): the editor of the "Bubble" text favourite, with the
//   Reels & Stories guide on;
// - "fonts" (titled "Style Menus"): the font picker opened by the debug switch
//   VISTREL_DEBUG_POPUP=font, beside a pop-up of the caption styles as previews;
// - "styles" (titled "Style Menus"): the "Apply Style" pull-down of the caption styles as previews,
//   opened by VISTREL_DEBUG_POPUP="Apply Style".
// The menu scenes take their title only once the menu is open, so the grab waits for it.

#include "kit/widgets/DarkTheme.h"
#include "styles/FontRegistry.h"
#include "styles/StyleStore.h"
#include "styles/widgets/FontPopUp.h"
#include "styles/widgets/StyleEditorView.h"
#include "styles/widgets/StylePreviewImage.h"
#include "styles/widgets/StyledPopUpButton.h"
#include "viewer/GuideSwitches.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QMenu>

#include <memory>

namespace {

const QString menusTitle = QStringLiteral("Style Menus");

const CaptionStyle &named(const QList<CaptionStyle> &styles, const QString &name)
{
    return *std::find_if(styles.begin(), styles.end(), [&](const CaptionStyle &s) { return s.name == name; });
}

std::unique_ptr<QWidget> editorScene(StyleStore &store, const QString &name, bool forText,
                                     const QString &title)
{
    const QUuid id = named(store.styles(), name).id;
    auto window = std::make_unique<StyleEditorView>(
        store,
        Binding<CaptionStyle> {[&store, id] { return store.style(id); },
                               [&store](const CaptionStyle &style) { store.upsert(style); }},
        forText, CaptionPlacement {CaptionPosition::bottom, 0.2});
    window->setWindowTitle(title);
    window->resize(1120, 800);
    return window;
}

StyledMenu styleMenu(const StyleStore &store)
{
    StyledMenu menu;
    StyledMenuSection section {QStringLiteral("Caption Styles"), {}};
    for (const CaptionStyle &style : store.styles()) {
        section.items << StyledMenuItem {
            style.id.toString(), style.name, std::nullopt,
            StylePreviewImage::image(style, QStringLiteral("Aa Bb"), 24, 90).value_or(QImage()),
            style.id == store.defaultStyleID()};
    }
    menu.sections << section;
    menu.selection = store.styles().first().id.toString();
    menu.extras << StyledMenuExtra {QStringLiteral("Edit Styles…"), [] { }};
    return menu;
}

// Takes the menus' title once `popup` shows.
void retitleWhenShown(QWidget &window, QObject *popup)
{
    class Watcher : public QObject
    {
    public:
        explicit Watcher(QWidget &window)
            : QObject(&window)
            , m_window(window)
        {
        }

    protected:
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                m_window.setWindowTitle(menusTitle);
            return false;
        }

    private:
        QWidget &m_window;
    };
    popup->installEventFilter(new Watcher(window));
}

std::unique_ptr<QWidget> menusScene(const StyleStore &store, bool pullDown)
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Opening Menu"));
    window->resize(720, 900);
    auto *form = new QFormLayout(window.get());
    form->setContentsMargins(24, 24, 24, 24);
    auto *font = new FontPopUp({[] { return QStringLiteral("Anton-Regular"); }, [](const QString &) {}});
    font->setMaximumWidth(320);
    form->addRow(QStringLiteral("Font"), font);
    StyledMenu styles = styleMenu(store);
    if (pullDown)
        styles.pullDownTitle = QStringLiteral("Apply Style");
    auto *stylesButton = new StyledPopUpButton(styles);
    stylesButton->setMaximumWidth(320);
    form->addRow(QStringLiteral("Style"), stylesButton);
    if (pullDown)
        retitleWhenShown(*window, stylesButton->pullDownMenu());
    else
        retitleWhenShown(*window, font->button()->popUp()->view()->window());
    return window;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    StyleStore captions(QStringLiteral("captionStyles"), QStringLiteral("captionStyles.defaultID"),
                        QStringLiteral("captionStyles.seeded"), CaptionStyle::presets());
    StyleStore texts(QStringLiteral("textStyles"), QStringLiteral("textStyles.defaultID"),
                     QStringLiteral("textStyles.seeded"), CaptionStyle::textPresets());

    const QString scene = qEnvironmentVariable("VISTREL_STYLES_SCENE", QStringLiteral("caption"));
    std::unique_ptr<QWidget> window;
    if (scene == QLatin1String("text")) {
        GuideSwitches::set(ReelSurface::reelsUI, true);
        window = editorScene(texts, QStringLiteral("Bubble"), true, QStringLiteral("Text Favourite Editor"));
    } else if (scene == QLatin1String("fonts") || scene == QLatin1String("styles")) {
        window = menusScene(captions, scene == QLatin1String("styles"));
    } else {
        window = editorScene(captions, QStringLiteral("Soft Pill"), false, QStringLiteral("Style Editor"));
    }
    window->show();
    return application.exec();
}
