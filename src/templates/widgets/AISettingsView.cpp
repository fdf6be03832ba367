/*
 * Lays out a settings pane of two titled groups and keeps its values current. The browser picker
 * and the stored setting follow each other: a choice by the user is written to the setting, and
 * the setting's change signal refills the picker. Showing the pane, or activating the application
 * while it shows, starts a coroutine that finds two tools and writes both paths into their labels.
 * The coroutine can outlast the pane or be overtaken by a later one, so it checks a weak pointer
 * and a shared lookup counter before it touches a label.
 */
#include "AISettingsView.h"

#include "account/AISettings.h"
#include "account/widgets/SettingsColumn.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"
#include "kit/widgets/Divider.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/text/WrappingText.h"
#include "platform/process/Async.h"
#include "templates/ReelDownloader.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Not offered: yt-dlp reads Safari's cookies only on macOS.
const QString safari = QStringLiteral("safari");

// The rounded group of a section's rows, with a faint line between rows.
class FormGroup : public QWidget
{
public:
    explicit FormGroup(QWidget *parent)
        : QWidget(parent)
        , m_rows(new QVBoxLayout(this))
    {
        m_rows->setContentsMargins(12, 0, 12, 0);
        m_rows->setSpacing(0);
    }

    // How a row's value takes the space beside its label.
    enum class Fill { width, trailing };

    // Adds one row under the earlier ones. The divider goes in before the new row when the layout
    // already holds something, so none stands above the first or below the last: three rows give
    // five items, row, divider, row, divider, row. An empty label adds no label widget, which
    // leaves the whole width to the value.
    void addRow(const QString &label, QWidget *value, Fill fill = Fill::width)
    {
        if (m_rows->count() > 0) {
            m_rows->addWidget(new kit::Divider(Qt::Horizontal, 0, kit::Colour::fill, this));
        }
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 8, 0, 8);
        row->setSpacing(12);
        if (!label.isEmpty())
            row->addWidget(kit::makeLabel(label, kit::TextRole::body, kit::Colour::text, this));
        // With trailing, the stretch takes the spare width and the value gets a factor of 0, so it
        // stands at the right edge at its own width. With width, there is no stretch and the
        // factor of 1 gives the value the rest of the row.
        if (fill == Fill::trailing)
            row->addStretch();
        row->addWidget(value, fill == Fill::width ? 1 : 0);
        m_rows->addLayout(row);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        kit::paintCard(painter, rect(), kit::Spacing::radiusCard, kit::colour(kit::Colour::fillSubtle),
                       kit::colour(kit::Colour::fill));
    }

private:
    QVBoxLayout *m_rows;
};

WrappingText *text(const QString &words, kit::TextRole role, QWidget *parent)
{
    auto *shown = new WrappingText(kit::font(role), parent);
    shown->setText(words);
    shown->setColour(kit::colour(kit::Colour::textSecondary));
    return shown;
}

// Starts empty and is filled when a lookup ends. The text can be selected with the mouse for
// copying, and word wrap lets the long not-installed text take more than one line.
QLabel *pathValue(QWidget *parent)
{
    QLabel *value = kit::makeLabel(QString(), kit::TextRole::body, kit::Colour::textSecondary, parent);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    return value;
}

// A header, its group, and the footer under it when there is one.
QWidget *section(const QString &header, FormGroup *group, WrappingText *footer, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    QLabel *title = kit::makeLabel(header, kit::TextRole::headline, kit::Colour::textSecondary, holder);
    title->setContentsMargins(12, 0, 0, 0);
    layout->addWidget(title);
    // The group was made as a child of the form; from here on the holder owns it, together with
    // its title and footer.
    group->setParent(holder);
    layout->addWidget(group);
    if (footer) {
        // Indented like the header: the wrapping text draws over all of its own width.
        auto *indent = new QHBoxLayout;
        indent->setContentsMargins(12, 0, 12, 0);
        footer->setParent(holder);
        indent->addWidget(footer);
        layout->addLayout(indent);
    }
    return holder;
}

} // namespace

// The picker and the two path labels are made without a parent and get one when makeForm() puts
// them into the rows. The settings object is held by reference, so it must outlive the pane.
AISettingsView::AISettingsView(AISettings &ai, QWidget *parent)
    : QWidget(parent)
    , m_ai(ai)
    , m_picker(new QComboBox)
    , m_ytDlp(pathValue(nullptr))
    , m_ffmpeg(pathValue(nullptr))
{
    setObjectName(QStringLiteral("AISettingsView"));
    SettingsColumn::place(*this, *makeForm());
    fillPicker();
    // QComboBox sends activated for a choice by the user, not for changes made by code. So
    // fillPicker() can clear and refill the list without writing a passing value back to the
    // setting, and the two connections cannot form a loop.
    connect(m_picker, &QComboBox::activated, this, &AISettingsView::choose);
    connect(&m_ai.cookiesBrowser, &ObservedSignals::changed, this, &AISettingsView::fillPicker);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState now) {
        // A hidden pane skips this, because showEvent() starts a lookup when it shows again.
        if (now == Qt::ApplicationActive && isVisible())
            checkTools();
    });
}

QWidget *AISettingsView::makeForm()
{
    auto *form = new QWidget(this);
    form->setMaximumWidth(formWidth);
    m_picker->setFont(kit::font(kit::TextRole::body));

    auto *about = new FormGroup(form);
    about->addRow(QString(),
                  text(QStringLiteral("The reel is analysed shot by shot, with its on-screen text and "
                                      "sound, and a template of placeholders and texts is drafted from it."),
                       kit::TextRole::body, about));
    auto *fetching = new FormGroup(form);
    fetching->addRow(QStringLiteral("Log in with"), m_picker, FormGroup::Fill::trailing);
    fetching->addRow(QStringLiteral("yt-dlp"), m_ytDlp);
    fetching->addRow(QStringLiteral("ffmpeg"), m_ffmpeg);
    auto *footer = text(
        QStringLiteral("Reels are fetched with yt-dlp. Public posts need no login; for the rest, yt-dlp "
                       "can read a browser's cookies (Chrome and Firefox work)."),
        kit::TextRole::subheadline, form);

    auto *layout = new QVBoxLayout(form);
    SettingsColumn::insetContent(*layout);
    layout->setSpacing(20);
    layout->addWidget(section(QStringLiteral("Clone Reel"), about, nullptr, form));
    layout->addWidget(section(QStringLiteral("Fetching"), fetching, footer, form));
    layout->addStretch();
    return form;
}

// Rebuilds the list from the setting. With "safari" stored, the first loop leaves it out and
// offered stays false, so the second loop finds its display name and it is added as a last entry.
// A stored key that browsers() does not list is added with the key itself as its label.
void AISettingsView::fillPicker()
{
    const QString stored = m_ai.cookiesBrowser();
    m_picker->clear();
    bool offered = false;
    for (const auto &[key, label] : AISettings::browsers()) {
        if (key != safari)
            m_picker->addItem(label, key);
        offered = offered || (key == stored && key != safari);
    }
    if (!offered) {
        QString label = stored;
        for (const auto &[key, name] : AISettings::browsers()) {
            if (key == stored)
                label = name;
        }
        m_picker->addItem(label, stored);
    }
    // The stored key is in the list by now, from the loop or from the extra entry, so findData()
    // has an entry to find.
    m_picker->setCurrentIndex(m_picker->findData(stored));
}

// The key travels as the entry's item data, so the label can change without touching what is
// stored. Setting it leads back to fillPicker() through the change signal.
void AISettingsView::choose(int index)
{
    m_ai.cookiesBrowser.set(m_picker->itemData(index).toString());
}

void AISettingsView::checkTools()
{
    // The counter goes up before the call, so this lookup carries the newest number and any lookup
    // still under way becomes outdated.
    Async::detach(lookUpTools(++m_lookups));
}

// The tools are looked up one after the other and both labels are written at the end, so the two
// rows change together. The weak pointer is taken before the first wait because the pane may be
// destroyed during either one; no member may be read after a wait until it has been tested. If
// lookup 1 ends after lookup 2 has started, 1 differs from the counter's 2 and its answers are
// dropped.
QCoro::Task<> AISettingsView::lookUpTools(int lookup)
{
    const QPointer<AISettingsView> self(this);
    const std::optional<QString> ytDlp
        = co_await ReelDownloader::locateInBackground(QStringLiteral("yt-dlp"));
    if (!self)
        co_return;
    const std::optional<QString> ffmpeg
        = co_await ReelDownloader::locateInBackground(QStringLiteral("ffmpeg"));
    // Only the newest lookup counts: an older one may answer after it.
    if (!self || lookup != m_lookups)
        co_return;
    m_ytDlp->setText(ytDlp.value_or(QStringLiteral("not installed (sudo apt install yt-dlp ffmpeg)")));
    m_ffmpeg->setText(ffmpeg.value_or(QStringLiteral("not installed")));
    emit toolsChecked();
}

void AISettingsView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    checkTools();
}
