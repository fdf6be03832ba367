/*
 * A frameless, wrapping text field that reports Return and the loss of focus as signals, and
 * leaves acting on them to whoever connects.
 */
#include "CaptionField.h"

#include "BarRowLook.h"

#include <QKeyEvent>

CaptionField::CaptionField(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // The style sheet below selects by this name, so both must change together.
    setObjectName(QStringLiteral("CaptionField"));
    setFont(BarRowLook::textFont());
    setPlaceholderText(QStringLiteral("Caption"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // Without Qt's default document margin, the words start at the field's edge.
    document()->setDocumentMargin(0);
    setStyleSheet(QStringLiteral("QPlainTextEdit#CaptionField { background: rgba(255, 255, 255, 15); "
                                 "border-radius: 4px; }"));
}

int CaptionField::heightFor(int lines)
{
    return BarRowLook::textHeight(lines);
}

void CaptionField::keyPressEvent(QKeyEvent *event)
{
    // Return with Shift or Alt goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
        emit submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CaptionField::focusOutEvent(QFocusEvent *event)
{
    // The base class finishes its own focus handling before listeners hear of it.
    QPlainTextEdit::focusOutEvent(event);
    emit focusLeft();
}
