#include "ExportProgressSheet.h"

#include "editor/AppState.h"
#include "editor/ExportCommands.h"
#include "kit/widgets/ButtonRoles.h"
#include "kit/widgets/SheetFrame.h"

#include <QCloseEvent>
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
    bar->setFixedWidth(barWidth);
    bar->setRange(0, steps);
    bar->setTextVisible(false);
    QPushButton *cancel = kit::makeButton(QStringLiteral("Cancel"), kit::ButtonRole::bordered);
    content()->addWidget(bar);
    content()->addWidget(cancel, 0, Qt::AlignRight);
    const auto follow = [bar, &state] {
        bar->setValue(qRound(std::clamp(state.exportProgress().value_or(0), 0.0, 1.0) * steps));
    };
    follow();
    connect(&state.exportProgress, &ObservedSignals::changed, bar, follow);
    connect(cancel, &QPushButton::clicked, this, [&state] { cancelExport(state); });
}

void ExportProgressSheet::reject() { }

void ExportProgressSheet::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
