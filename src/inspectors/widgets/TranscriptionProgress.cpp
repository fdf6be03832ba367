/*
 * A plain row whose label is its only state: setStatus writes the text into it and status reads it
 * back, so there is no second copy to keep in step.
 */
#include "TranscriptionProgress.h"

#include "kit/widgets/controls/Spinner.h"
#include "kit/widgets/text/Labels.h"

#include <QHBoxLayout>
#include <QLabel>

TranscriptionProgress::TranscriptionProgress(QWidget *parent)
    : QWidget(parent)
    , m_status(new QLabel(this))
{
    setObjectName(QStringLiteral("TranscriptionProgress"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new Spinner(this));
    m_status->setFont(kit::font(kit::TextRole::subheadline));
    m_status->setWordWrap(true);
    kit::setTone(*m_status, kit::Colour::textSecondary);
    // Stretch 1 gives the label the width the spinner leaves.
    layout->addWidget(m_status, 1);
}

void TranscriptionProgress::setStatus(const QString &status)
{
    m_status->setText(status);
}

QString TranscriptionProgress::status() const
{
    return m_status->text();
}
