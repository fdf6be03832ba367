/*
 * Turns a cloning stage and a failure flag into a column of status rows. The panel makes one row
 * for each listed stage, and setStage() gives each row a look worked out by the free function
 * stageRowLook(), which holds the rules and touches no widget. Rows and stages are matched by
 * position, so both must keep the same order.
 */
#include "CloneProgressPanel.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"
#include "kit/TypeScale.h"
#include "kit/widgets/controls/Spinner.h"
#include "kit/widgets/text/Labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using Stage = ReelCloner::Stage;
using Mark = StageRowLook::Mark;

namespace {

constexpr int rowHeight = 18;
constexpr int markWidth = 16;
// The mark is requested at 14 and centred in a label 16 wide, so it has a little room at the
// sides.
constexpr int markPixels = 14;

} // namespace

// The comparison relies on Stage's values being declared in the order a clone passes them. With
// drafting as the current stage and failed true, downloading and analyzing are passed, drafting is
// failed and creating is waiting.
StageRowLook stageRowLook(Stage row, Stage current, bool failed)
{
    // Tested first, so a finished clone marks each row as passed whatever the failure flag says.
    if (current == Stage::done)
        return {Mark::passed, false, true};
    if (row < current)
        return {Mark::passed, false, true};
    if (row == current)
        return {failed ? Mark::failed : Mark::working, true, true};
    return {Mark::waiting, false, false};
}

CloneProgressRow::CloneProgressRow(Stage stage, QWidget *parent)
    : QWidget(parent)
    , m_mark(new QLabel(this))
    , m_spinner(new Spinner(this))
    , m_title(new QLabel(CloneProgressPanel::title(stage), this))
{
    setFixedHeight(rowHeight);
    m_mark->setFixedWidth(markWidth);
    m_mark->setAlignment(Qt::AlignCenter);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(m_mark);
    layout->addWidget(m_spinner);
    layout->addWidget(m_title, 1);
    // Applies the default waiting look, so the spinner is hidden and the empty circle shows before
    // the first setStage().
    setLook(m_look);
}

// The mark and the spinner share the row's first place, and exactly one of them is set visible.
// Working has no branch for a pixmap, because the mark label is hidden then and gets a new picture
// with the next look that shows it.
void CloneProgressRow::setLook(const StageRowLook &look)
{
    m_look = look;
    m_spinner->setVisible(look.mark == Mark::working);
    m_mark->setVisible(look.mark != Mark::working);
    const auto mark = [this](QStringView symbol, kit::Colour tone) {
        m_mark->setPixmap(kit::Icons::pixmap(symbol, markPixels, kit::colour(tone), devicePixelRatioF()));
    };
    if (look.mark == Mark::passed)
        mark(u"checkmark.circle.fill", kit::Colour::success);
    else if (look.mark == Mark::failed)
        mark(u"xmark.circle.fill", kit::Colour::destructive);
    else if (look.mark == Mark::waiting)
        mark(u"circle", kit::Colour::textTertiary);
    m_title->setFont(
        kit::font(kit::TextRole::callout, look.semibold ? kit::Weight::semibold : kit::Weight::regular));
    kit::setTone(*m_title, look.primary ? kit::Colour::text : kit::Colour::textSecondary);
}

// This order decides both the order of the rows and the stage that setStage() pairs with each
// index.
const QList<Stage> &CloneProgressPanel::stages()
{
    static const QList<Stage> listed {Stage::downloading, Stage::analyzing, Stage::drafting, Stage::creating};
    return listed;
}

// The stages without a row give a null string. With no default case, a compiler can warn when a
// new stage is left out of the switch.
QString CloneProgressPanel::title(Stage stage)
{
    switch (stage) {
    case Stage::downloading:
        return QStringLiteral("Fetching the reel");
    case Stage::analyzing:
        return QStringLiteral("Watching it");
    case Stage::drafting:
        return QStringLiteral("Planning the video");
    case Stage::creating:
        return QStringLiteral("Building the project");
    case Stage::idle:
    case Stage::done:
        break;
    }
    return {};
}

CloneProgressPanel::CloneProgressPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSpacing(8);
    for (const Stage stage : stages()) {
        m_rows.append(new CloneProgressRow(stage, this));
        layout->addWidget(m_rows.last());
    }
}

// Sets all rows anew on each call, so the stage can also go backwards, as when a clone is started
// again.
void CloneProgressPanel::setStage(Stage current, bool failed)
{
    for (qsizetype index = 0; index < m_rows.size(); ++index)
        m_rows[index]->setLook(stageRowLook(stages().at(index), current, failed));
}

void CloneProgressPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    kit::paintCard(painter, rect(), kit::Spacing::radiusCard, kit::colour(kit::Colour::fillSubtle));
}
