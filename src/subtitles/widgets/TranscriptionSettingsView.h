#pragma once

// The Settings window's Transcription tab: a grouped form at most 640 points wide, placed like
// every Settings pane's (account/widgets/SettingsColumn.h), with the section "Transcription" (the language
// field, no autocorrection) and the section "Subtitle Bars" (the words-per-bar stepper from 1 to 12, the
// longest bar from 1 to 8 seconds in whole seconds, the pause that ends a bar from 0.2 to 2.0 seconds with
// one decimal).
//
// Every change goes straight to the settings, each keystroke, step and slider movement, and the
// settings write their file on each one. Existing caption bars stay as they are: the values apply
// when bars are generated or re-split. The controls follow the settings, so a file edited by hand
// and read back shows at once; a file that cannot be written is the settings' to log, and the tab
// goes on.
//
// Threads: main thread. The settings must outlive the view.

#include <QWidget>

class QLineEdit;
class StyleSlider;
class Stepper;
class TranscriptionSettings;

class TranscriptionSettingsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int formWidth = 640;

    explicit TranscriptionSettingsView(TranscriptionSettings &settings, QWidget *parent = nullptr);

    QLineEdit *languageField() const { return m_language; }
    Stepper *wordsStepper() const { return m_words; }
    StyleSlider *durationSlider() const { return m_duration; }
    StyleSlider *pauseSlider() const { return m_pause; }

private:
    QWidget *makeLanguageRow();
    void refresh();

    TranscriptionSettings &m_settings;
    QLineEdit *m_language = nullptr;
    Stepper *m_words = nullptr;
    StyleSlider *m_duration = nullptr;
    StyleSlider *m_pause = nullptr;
};
