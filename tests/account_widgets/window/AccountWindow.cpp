// The account views for scripts/screenshots, in the home it is given: a toolbar strip ending with
// the account button, whose panel is open, a sidebar with the account card at its foot, a page with
// the pill in its corner, and the Settings window's account tab. VISTREL_ACCOUNT_SCENE chooses the
// account: "signed-out" (the default), "signed-in", or "error" (signed in, and the service fails).
// A fake service on 127.0.0.1 answers the account's requests.

#include "account/AccountStore.h"
#include "account/AccountTokenStore.h"
#include "account/widgets/AccountButton.h"
#include "account/widgets/AccountCard.h"
#include "account/widgets/AccountSettingsView.h"
#include "fixtures/FakeRelay.h"
#include "kit/widgets/DarkTheme.h"
#include "platform/ScriptedDialogService.h"
#include "styles/FontRegistry.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QByteArray identity
    = R"({"user":{"id":"u1","email":"ann.lee@example.com","name":"Ann Marie Lee"},"app":"vist",)"
      R"("device":{"id":"d1","app":"vist","name":"Ann's workstation"}})";

HttpAnswer answerFor(const QString &scene)
{
    if (scene == QLatin1String("error"))
        return HttpAnswer::json(
            503,
            R"({"error":"The account service is down for maintenance until 14:00 UTC. Try again later."})");
    return HttpAnswer::json(200, identity);
}

QWidget *strip(QWidget *content, const QColor &colour, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    holder->setAutoFillBackground(true);
    QPalette palette = holder->palette();
    palette.setColor(QPalette::Window, colour);
    holder->setPalette(palette);
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->addStretch();
    layout->addWidget(content);
    return holder;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    const QString scene = qEnvironmentVariable("VISTREL_ACCOUNT_SCENE", QStringLiteral("signed-out"));
    FakeRelay relay;
    if (!relay.listen())
        return 1;
    relay.answerWith([scene](const HttpRequest &) { return answerFor(scene); });
    qputenv("QUENLO_API", relay.base().toUtf8());
    if (scene != QLatin1String("signed-out") && !AccountTokenStore::save(QStringLiteral("scene-token")))
        return 1;

    AccountStore store;
    ScriptedDialogService dialogs;
    const AccountViewContext context {store, [&dialogs]() -> DialogService & { return dialogs; }};

    QWidget window;
    window.setWindowTitle(QStringLiteral("Account Views"));
    window.resize(1320, 760);
    auto *toolbarButton = new AccountToolbarButton(context, &window);
    auto *toolbar = strip(toolbarButton, QColor(0x26, 0x27, 0x2b), &window);

    auto *sidebar = new QWidget(&window);
    sidebar->setFixedWidth(240);
    auto *sidebarColumn = new QVBoxLayout(sidebar);
    sidebarColumn->setContentsMargins(12, 12, 12, 12);
    sidebarColumn->addStretch();
    sidebarColumn->addWidget(new AccountCard(context, sidebar));

    auto *page = new QWidget(&window);
    auto *pageColumn = new QVBoxLayout(page);
    pageColumn->setContentsMargins(16, 16, 16, 16);
    pageColumn->addWidget(new AccountPill(context, page), 0, Qt::AlignRight | Qt::AlignTop);
    pageColumn->addStretch();

    auto *tab = new AccountSettingsView(context, &window);
    tab->setFixedWidth(560);
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(sidebar);
    body->addWidget(page, 1);
    body->addWidget(tab);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addLayout(body, 1);
    window.show();
    // The panel opens once the first fetch has ended, so it shows what it will keep showing.
    const auto openPanel = [&] {
        if (!store.refreshing() && !toolbarButton->isOpen())
            toolbarButton->click();
    };
    QObject::connect(&store.refreshing, &ObservedSignals::changed, &window, openPanel);
    QTimer::singleShot(0, &window, openPanel);
    return application.exec();
}
