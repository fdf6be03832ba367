/*
 * Lays out a form whose controls read and write one shared settings object. Edits go out through
 * its setters, and its changed signal comes back to refresh, which brings the controls up to date.
 * The end of a text edit or a slider drag also calls flush.
 */
#include "TranscriptionSettingsView.h"

#include "FormSection.h"
#include "Stepper.h"
#include "account/widgets/SettingsColumn.h"
#include "styles/widgets/StyleSlider.h"
#include "subtitles/TranscriptionSettings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QVBoxLayout>

TranscriptionSettingsView::TranscriptionSettingsView(TranscriptionSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("TranscriptionSettingsView"));
    auto *transcription = new FormSection(
        QStringLiteral("Transcription"),
        QStringLiteral("Subtitles are transcribed through your Quenlo account. Sign in in the Account tab."));
    transcription->addRow(makeLanguageRow());

    auto *bars
        = new FormSection(QStringLiteral("Subtitle Bars"),
                          QStringLiteral("How a transcript is split into bars. Use Re-split in a subtitles "
                                         "track's panel after changing these."));
    // The lambdas capture a reference parameter by reference, which binds them to the settings
    // object itself, so they stay valid after the constructor returns.
    m_words = new Stepper(QStringLiteral("Max words per bar: "),
                          {[&settings] { return settings.maxWordsPerBar(); },
                           [&settings](const int &words) { settings.setMaxWordsPerBar(words); }},
                          1, 12);
    m_duration
        = new StyleSlider(QStringLiteral("Max bar duration"),
                          {[&settings] { return settings.maxBarDuration(); },
                           [&settings](const double &seconds) { settings.setMaxBarDuration(seconds); }},
                          1.0, 8.0, QStringLiteral("s"), StyleSlider::Format::number, 0);
    m_pause = new StyleSlider(QStringLiteral("Split on pauses longer than"),
                              {[&settings] { return settings.pauseThreshold(); },
                               [&settings](const double &seconds) { settings.setPauseThreshold(seconds); }},
                              0.2, 2.0, QStringLiteral("s"), StyleSlider::Format::number, 1);
    // The casts give the braced list a single element type, which it could not deduce from a mix
    // of Stepper and StyleSlider pointers. The list's order is the order of the rows.
    for (QWidget *row : {static_cast<QWidget *>(m_words), static_cast<QWidget *>(m_duration),
                         static_cast<QWidget *>(m_pause)})
        bars->addRow(row);
    // A drag's steps are written at most every 0.25 s; letting go writes where it ended.
    for (StyleSlider *slider : {m_duration, m_pause})
        connect(slider->slider(), &QSlider::sliderReleased, &settings, &TranscriptionSettings::flush);

    auto *form = new QWidget(this);
    form->setMaximumWidth(formWidth);
    auto *sections = new QVBoxLayout(form);
    SettingsColumn::insetContent(*sections);
    sections->setSpacing(24);
    sections->addWidget(transcription);
    sections->addWidget(bars);
    // The stretch takes the spare height, keeping both sections at the top.
    sections->addStretch(1);
    SettingsColumn::place(*this, *form);

    // Connected last because refresh dereferences all four controls, which must exist by then.
    // With the view as receiver, the connection ends when the view is destroyed.
    connect(&settings, &TranscriptionSettings::changed, this, &TranscriptionSettingsView::refresh);
}

QWidget *TranscriptionSettingsView::makeLanguageRow()
{
    auto *row = new QWidget;
    m_language = new QLineEdit(m_settings.language(), row);
    m_language->setPlaceholderText(QStringLiteral("en, es, multi…"));
    m_language->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    m_language->setMaximumWidth(240);
    // textEdited fires for the user's edits but not for setText, so a value that refresh puts in
    // the field is not sent back to the settings.
    connect(m_language, &QLineEdit::textEdited, &m_settings, &TranscriptionSettings::setLanguage);
    // Fires on Return or when the field loses focus.
    connect(m_language, &QLineEdit::editingFinished, &m_settings, &TranscriptionSettings::flush);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Language"), row));
    layout->addStretch(1);
    layout->addWidget(m_language);
    return row;
}

void TranscriptionSettingsView::refresh()
{
    // Only a value from elsewhere is set, so typing keeps its cursor.
    if (m_language->text() != m_settings.language())
        m_language->setText(m_settings.language());
    m_words->refresh();
    m_duration->refresh();
    m_pause->refresh();
}
