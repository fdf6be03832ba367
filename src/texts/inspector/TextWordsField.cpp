#include "TextWordsField.h"

#include "editor/state/RefusalAlert.h"
#include "editor/state/StatePointer.h"
#include "kit/TypeScale.h"
#include "kit/widgets/theme/Fields.h"
#include "model/overlays/TextOverlay.h"
#include "texts/TextCommands.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>
#include <utility>

namespace {

constexpr int minHeight = 54, maxHeight = 120, padding = 4;

} // namespace

TextWordsField::TextWordsField(AppState &state, const QUuid &clipID, const QString &stored, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_state(state)
    , m_clipID(clipID)
    , m_stored(stored)
{
    setObjectName(QStringLiteral("TextWords"));
    setFont(kit::font(kit::TextRole::callout));
    kit::frameField(*this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTabChangesFocus(true);
    document()->setDocumentMargin(padding);
    setPlainText(stored);
    fitHeight();
    connect(this, &QPlainTextEdit::textChanged, this, &TextWordsField::drafted);
}

void TextWordsField::showStored(const QString &stored)
{
    if (stored == m_stored)
        return;
    m_stored = stored;
    if (hasFocus() || toPlainText() == stored)
        return;
    const QSignalBlocker quiet(this);
    setPlainText(stored);
    fitHeight();
}

void TextWordsField::insertFromMimeData(const QMimeData *source)
{
    if (!source->hasText())
        return QPlainTextEdit::insertFromMimeData(source);
    QTextCursor cursor = textCursor();
    const qsizetype kept
        = document()->characterCount() - 1 - (cursor.selectionEnd() - cursor.selectionStart());
    cursor.insertText(
        TextOverlay::limited(source->text(), std::max<qsizetype>(TextOverlay::maxLength - kept, 0)));
    setTextCursor(cursor);
}

void TextWordsField::cutToLimit()
{
    if (document()->characterCount() - 1 <= TextOverlay::maxLength)
        return;
    const QSignalBlocker quiet(this);
    const int end = int(TextOverlay::maxLength);
    QTextCursor cursor(document());
    cursor.setPosition(document()->characterAt(end - 1).isHighSurrogate() ? end - 1 : end);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

TextWordsField::~TextWordsField()
{
    if (!m_typing)
        return;
    QCoreApplication::instance()->removeEventFilter(this);
    // The field goes (another selection rebuilds the inspector) without having lost the focus: the
    // run of typing still ends in its step, once the rebuild is over.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [state = StatePointer(&m_state), clip = m_clipID, words = toPlainText()] {
            if (state)
                showRefusal(*state, setTextContent(*state, clip, words, false));
        },
        Qt::QueuedConnection);
}

// Every change that reaches here is the person's: the field's own are made with its signals
// blocked. The focus is not asked: with no window manager a window that is not the active one
// still takes keys into its focus widget, while the application names no widget as focused.
void TextWordsField::drafted()
{
    cutToLimit();
    fitHeight();
    const QString draft = toPlainText();
    if (draft == m_stored)
        return;
    if (!std::exchange(m_typing, true))
        QCoreApplication::instance()->installEventFilter(this);
    showRefusal(m_state, setTextContent(m_state, m_clipID, draft, true));
}

// The press reaches the filter before the widget under it, so the run's step comes before whatever
// the click does. Presses on the field's own parts (its text, its scroll bar) go on with the run.
bool TextWordsField::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        const auto *pressed = static_cast<QWidget *>(watched);
        if (pressed != this && !isAncestorOf(pressed))
            endRun();
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

void TextWordsField::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    endRun();
}

void TextWordsField::endRun()
{
    if (std::exchange(m_typing, false))
        QCoreApplication::instance()->removeEventFilter(this);
    showRefusal(m_state, setTextContent(m_state, m_clipID, toPlainText(), false));
}

// The field grows with its lines from 54 to 120 high and scrolls beyond.
void TextWordsField::fitHeight()
{
    const int lines = std::max(1, document()->lineCount());
    const int content = lines * fontMetrics().lineSpacing() + 2 * padding + 2;
    setFixedHeight(std::clamp(content, minHeight, maxHeight));
}
