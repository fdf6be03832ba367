/*
 * Builds what the preview shows while there are no clips: a symbol, a heading, a short
 * explanation, two buttons and a shortcut hint, stacked in one centred column. The constructor
 * lays out the column and calls buttonRow() for the buttons, which go through the editor's import
 * and recording commands.
 */
#include "PreviewEmptyState.h"

#include "editor/ImportCommands.h"
#include "editor/RecordingCommands.h"
#include "workspace/widgets/WelcomeLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int bodyWidth = 360;
constexpr int symbolPoints = 40;
constexpr int largeButtonHeight = 30;

// Centres the text inside the label; the layout's AlignHCenter only centres the label itself.
// Wrapped lines need both. The label is returned so that calls can be nested.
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
    frame->setPixmap(WelcomeLook::symbol(u"rectangle.dashed", symbolPoints, WelcomeLook::tertiary(), *this));
    layout->addWidget(centred(frame), 0, Qt::AlignHCenter);
    layout->addWidget(centred(WelcomeLook::label(QStringLiteral("Drop your clips here"), 15, QFont::DemiBold,
                                                 WelcomeLook::grey(1.0, 0.92))),
                      0, Qt::AlignHCenter);
    auto *body = centred(WelcomeLook::label(
        QStringLiteral("Video, photos or music, from the file manager or the folder you shoot into. "
                       "The first clip sets the length; trim by dragging its edges."),
        12, QFont::Normal, WelcomeLook::secondary()));
    body->setWordWrap(true);
    // Wrapped text has no natural width, so a fixed one decides where the lines break and thus how
    // tall the label gets.
    body->setFixedWidth(bodyWidth);
    layout->addWidget(body, 0, Qt::AlignHCenter);
    // Adds to the layout's own spacing of 10, so the buttons sit 14 pixels below the text.
    layout->addSpacing(4);
    layout->addWidget(buttonRow(state), 0, Qt::AlignHCenter);
    layout->addWidget(centred(WelcomeLook::label(QStringLiteral("Ctrl+I import · Ctrl+R record"), 11,
                                                 QFont::Normal, WelcomeLook::tertiary())),
                      0, Qt::AlignHCenter);
}

// Creates both buttons, keeps them in m_import and m_record, and returns their row without a
// parent; the constructor's layout adopts it.
QWidget *PreviewEmptyState::buttonRow(AppState &state)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_import = new QPushButton(QStringLiteral("Import Media…"));
    m_import->setObjectName(QStringLiteral("ImportMediaButton"));
    m_import->setDefault(true);
    m_import->setStyleSheet(WelcomeLook::prominentButtonStyle());
    m_record = new QPushButton(QStringLiteral("Record Voiceover"));
    m_record->setObjectName(QStringLiteral("RecordVoiceoverButton"));
    m_record->setIcon(WelcomeLook::symbol(u"mic.fill", 14, Qt::white, *this));
    m_record->setStyleSheet(WelcomeLook::borderedButtonStyle());
    for (QPushButton *button : {m_import, m_record}) {
        // Neither a click nor Tab moves the keyboard focus to these buttons, so it stays where it
        // was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(largeButtonHeight);
        button->setFont(WelcomeLook::font(13));
        layout->addWidget(button);
    }
    // The view is the context of both connections, so they end with it. The state is held by
    // reference and must outlive the view.
    connect(m_import, &QPushButton::clicked, this, [&state] { importMediaPanel(state); });
    connect(m_record, &QPushButton::clicked, this, [&state] { toggleRecording(state); });
    return row;
}
