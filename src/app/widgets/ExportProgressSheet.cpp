/*
 * Builds a window-modal sheet whose bar mirrors the export progress held in the state, and whose
 * button asks for cancellation. Data flows one way, from the observed field to the bar. Closing is
 * left to the sheet's owner, because both of the dialog's own ways out are blocked here.
 */
#include "ExportProgressSheet.h"

#include "editor/ExportCommands.h"
#include "editor/ExportState.h"
#include "workspace/widgets/WelcomeLook.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int spacing = 14, padding = 24, barWidth = 260, headlineSize = 13;
// The bar counts in thousandths of the export.
constexpr int steps = 1000;

} // namespace

ExportProgressSheet::ExportProgressSheet(AppState &state, QWidget *window)
    : QDialog(window)
{
    setObjectName(QStringLiteral("ExportProgressSheet"));
    setWindowTitle(QStringLiteral("Exporting"));
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(spacing);
    layout->setContentsMargins(padding, padding, padding, padding);
    auto *headline = new QLabel(QStringLiteral("Exporting…"));
    QFont font = headline->font();
    font.setPixelSize(headlineSize);
    font.setBold(true);
    headline->setFont(font);
    auto *bar = new QProgressBar;
    bar->setFixedWidth(barWidth);
    bar->setRange(0, steps);
    bar->setTextVisible(false);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setStyleSheet(WelcomeLook::borderedButtonStyle());
    for (QWidget *item : std::initializer_list<QWidget *> {headline, bar, cancel})
        layout->addWidget(item, 0, Qt::AlignHCenter);
    // Missing progress counts as 0 and values outside 0 to 1 are clamped: 0.4567 gives 457, 1.2
    // gives 1000.
    const auto follow = [bar, &state] {
        bar->setValue(qRound(std::clamp(exportState(state).exportProgress().value_or(0), 0.0, 1.0) * steps));
    };
    // The signal reports only later changes, so the current progress is read once by hand.
    follow();
    connect(&exportState(state).exportProgress, &ObservedSignals::changed, bar, follow);
    connect(cancel, &QPushButton::clicked, this, [&state] { cancelExport(state); });
}

// QDialog calls this on Escape; the empty body keeps the sheet open.
void ExportProgressSheet::reject() { }

void ExportProgressSheet::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
