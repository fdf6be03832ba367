/*
 * Opens and closes a dialog to match a flag, with m_sheet telling whether one is up.
 */
#include "workspace/widgets/sheets/FlaggedSheet.h"

#include "platform/Observed.h"

#include <QDialog>

FlaggedSheet::FlaggedSheet(Observed<bool> &flag, QWidget *window, Maker make)
    : QObject(window)
    , m_flag(flag)
    , m_window(window)
    , m_make(std::move(make))
{
    connect(&flag, &ObservedSignals::changed, this, &FlaggedSheet::follow);
    // The flag may already be set, and no change would announce that.
    follow();
}

void FlaggedSheet::follow()
{
    if (m_flag() && !m_sheet) {
        QDialog *sheet = m_make(m_window);
        m_sheet = sheet;
        sheet->setWindowModality(Qt::WindowModal);
        connect(sheet, &QDialog::finished, this, [this, sheet] {
            if (sheet == m_sheet)
                m_sheet = nullptr;
            sheet->deleteLater();
            m_flag.set(false);
        });
        sheet->open();
    } else if (!m_flag() && m_sheet) {
        // Emptied before reject(), so that the handler's clearing of the flag finds no sheet to
        // close again.
        std::exchange(m_sheet, nullptr)->reject();
    }
}
