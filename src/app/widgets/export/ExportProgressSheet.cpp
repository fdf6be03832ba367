/*
 * Shows a running export's progress and offers a way to cancel it. One closure, follow, turns
 * exportProgress into the bar's value and the percentage; it runs once at construction and again
 * on each change. Cancel only passes the request on, and both reject and the close event are
 * blocked, so the sheet stays until its owner removes it.
 */
#include "app/widgets/export/ExportProgressSheet.h"

#include "export/ExportCommands.h"
#include "export/ExportState.h"
#include "kit/Spacing.h"
#include "kit/TypeScale.h"
#include "kit/widgets/sheets/SheetFrame.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int barWidth = 260;
// The bar counts in thousandths of the export.
constexpr int steps = 1000;

} // namespace

ExportProgressSheet::ExportProgressSheet(AppState &state, QWidget *window)
    : kit::SheetFrame(QStringLiteral("Exporting…"), window)
{
    setObjectName(QStringLiteral("ExportProgressSheet"));
    // The task list names the sheet without the heading's ellipsis.
    setWindowTitle(QStringLiteral("Exporting"));
    auto *bar = new QProgressBar;
    bar->setMinimumWidth(barWidth);
    bar->setRange(0, steps);
    bar->setTextVisible(false);
    // The share done in figures beside the bar: a long export's bar barely moves.
    QLabel *percent
        = kit::makeLabel(QStringLiteral("100%"), kit::TextRole::subheadline, kit::Colour::textSecondary);
    percent->setObjectName(QStringLiteral("percent"));
    percent->setFont(kit::monoDigits(kit::TextRole::subheadline));
    // Measured while the label holds its widest text and after the font is set, so the bar keeps
    // its width as "9%" grows to "10%".
    percent->setFixedWidth(percent->sizeHint().width());
    percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *row = new QHBoxLayout;
    row->setSpacing(kit::Spacing::medium);
    row->addWidget(bar, 1);
    row->addWidget(percent);
    QPushButton *cancel = kit::makeButton(QStringLiteral("Cancel"), kit::ButtonRole::bordered);
    content()->addLayout(row);
    content()->addWidget(cancel, 0, Qt::AlignRight);
    // A cleared field counts as 0. The bar rounds but the figure is cut, so 0.996 sets the bar to
    // 996 and shows 99%; 100% appears only at 1.
    const auto follow = [bar, percent, &state] {
        const double done = std::clamp(exportState(state).exportProgress().value_or(0), 0.0, 1.0);
        bar->setValue(qRound(done * steps));
        percent->setText(QString::number(int(done * 100)) + QLatin1Char('%'));
    };
    follow();
    // The bar is the connection's context, so the closure is no longer called once the bar is
    // destroyed.
    connect(&exportState(state).exportProgress, &ObservedSignals::changed, bar, follow);
    connect(cancel, &QPushButton::clicked, this, [&state] { cancelExport(state); });
}

// Left empty without calling the base class, so Escape, which reaches a dialog as reject(), does
// not close it.
void ExportProgressSheet::reject() { }

void ExportProgressSheet::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
