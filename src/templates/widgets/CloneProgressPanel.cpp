#include "CloneProgressPanel.h"

#include "viewer/widgets/Spinner.h"
#include "workspace/widgets/WelcomeLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using Stage = ReelCloner::Stage;
using Mark = StageRowLook::Mark;

namespace {

constexpr int rowHeight = 18;
constexpr int markWidth = 16;
constexpr int markPixels = 14;

const QColor green(0x32, 0xd7, 0x4b);
const QColor red(0xff, 0x45, 0x3a);

} // namespace

StageRowLook stageRowLook(Stage row, Stage current, bool failed)
{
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
    setLook(m_look);
}

void CloneProgressRow::setLook(const StageRowLook &look)
{
    m_look = look;
    m_spinner->setVisible(look.mark == Mark::working);
    m_mark->setVisible(look.mark != Mark::working);
    if (look.mark == Mark::passed)
        m_mark->setPixmap(WelcomeLook::symbol(u"checkmark.circle.fill", markPixels, green, *this));
    else if (look.mark == Mark::failed)
        m_mark->setPixmap(WelcomeLook::symbol(u"xmark.circle.fill", markPixels, red, *this));
    else if (look.mark == Mark::waiting)
        m_mark->setPixmap(WelcomeLook::symbol(u"circle", markPixels, WelcomeLook::tertiary(), *this));
    m_title->setFont(WelcomeLook::font(12, look.semibold ? QFont::DemiBold : QFont::Normal));
    WelcomeLook::setTextColour(*m_title, look.primary ? WelcomeLook::grey(0.91) : WelcomeLook::secondary());
}

const QList<Stage> &CloneProgressPanel::stages()
{
    static const QList<Stage> listed {Stage::downloading, Stage::analyzing, Stage::drafting, Stage::creating};
    return listed;
}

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

void CloneProgressPanel::setStage(Stage current, bool failed)
{
    for (qsizetype index = 0; index < m_rows.size(); ++index)
        m_rows[index]->setLook(stageRowLook(stages().at(index), current, failed));
}

void CloneProgressPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    WelcomeLook::paintCard(painter, rect(), 10, WelcomeLook::grey(1.0, 0.05));
}
