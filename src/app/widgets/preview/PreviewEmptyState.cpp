/*
 * Lays out the invitation to bring in media as one centred column of symbol, texts and buttons.
 * The constructor builds the column and calls buttonRow() on the way, which also fills the two
 * button members that the accessors return. Clicks go straight to the import and recording
 * commands with the application state. Showing, sizing and placing the widget is left to
 * PreviewArea.
 */
#include "app/widgets/preview/PreviewEmptyState.h"

#include "kit/Icons.h"
#include "kit/widgets/text/Labels.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "media/ImportCommands.h"
#include "recording/RecordingCommands.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int bodyWidth = 360;
constexpr int symbolPoints = 40;
constexpr int largeButtonHeight = 30;

// Hands the same label back, so it can be used inside an addWidget() call. This centres the text
// within the label; the alignment given to the layout centres the label in the column.
QLabel *centred(QLabel *label)
{
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

PreviewEmptyState::PreviewEmptyState(AppState &state, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewEmptyState"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto *frame = new QLabel;
    frame->setObjectName(QStringLiteral("EmptyStateSymbol"));
    frame->setPixmap(kit::Icons::pixmap(u"rectangle.dashed", symbolPoints,
                                        kit::colour(kit::Colour::textTertiary), devicePixelRatioF()));
    layout->addWidget(centred(frame), 0, Qt::AlignHCenter);
    layout->addWidget(centred(kit::makeLabel(QStringLiteral("Drop your clips here"), kit::TextRole::title3,
                                             kit::Weight::semibold, kit::Colour::text)),
                      0, Qt::AlignHCenter);
    auto *body = centred(kit::makeLabel(
        QStringLiteral("Video, photos or music, from the file manager or the folder you shoot into. "
                       "The first clip sets the length; trim by dragging its edges."),
        kit::TextRole::callout, kit::Weight::regular, kit::Colour::textSecondary));
    body->setWordWrap(true);
    // A wrapping label's height depends on its width. Fixing the width settles where the lines
    // break, and with that the height that goes into the size hint PreviewArea uses.
    body->setFixedWidth(bodyWidth);
    layout->addWidget(body, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    // The row is made without a parent; adding it to the layout makes it a child of this widget,
    // which then owns it.
    layout->addWidget(buttonRow(state), 0, Qt::AlignHCenter);
    layout->addWidget(
        centred(kit::makeLabel(QStringLiteral("Ctrl+I import · Ctrl+R record"), kit::TextRole::subheadline,
                               kit::Weight::regular, kit::Colour::textTertiary)),
        0, Qt::AlignHCenter);
}

QWidget *PreviewEmptyState::buttonRow(AppState &state)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_import = new QPushButton(QStringLiteral("Import Media…"));
    m_import->setObjectName(QStringLiteral("ImportMediaButton"));
    kit::setButtonRole(*m_import, kit::ButtonRole::prominent);
    m_record = new QPushButton(QStringLiteral("Record Voiceover"));
    m_record->setObjectName(QStringLiteral("RecordVoiceoverButton"));
    m_record->setIcon(
        kit::Icons::pixmap(u"mic.fill", 14, kit::colour(kit::Colour::text), devicePixelRatioF()));
    kit::setButtonRole(*m_record, kit::ButtonRole::bordered);
    for (QPushButton *button : {m_import, m_record}) {
        // A click leaves the keyboard focus where it was, so using a button doesn't take key
        // presses away from the widget that had them.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(largeButtonHeight);
        button->setFont(kit::font(kit::TextRole::body, kit::Weight::regular));
        layout->addWidget(button);
    }
    // Both handlers hold the state by reference, so it has to outlive this widget.
    connect(m_import, &QPushButton::clicked, this, [&state] { importMediaPanel(state); });
    connect(m_record, &QPushButton::clicked, this, [&state] { toggleRecording(state); });
    return row;
}
