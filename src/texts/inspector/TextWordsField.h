#pragma once

// The words field of the text inspector. It edits a draft, never the project directly, and four
// rules tie the draft to the stored words:
// 1. When the field is made, the draft takes the stored words.
// 2. When the stored words change while the field does not have the focus, the draft takes them;
//    while it has the focus, the draft stays as typed.
// 3. A change of the draft by the person that differs from the stored words is written at once as
//    a live edit, so the viewer follows every keystroke, whatever the application calls focused.
// 4. When the field loses the focus, a mouse button is pressed anywhere outside it (the preview
//    takes no focus, so a click there makes no focus change), or the field goes while a run of
//    typing is open, the draft is written as the end of the edit: one "Edit Text" step for the
//    whole run, none when nothing changed.
// Return starts a new line. The draft holds at most TextOverlay::maxLength characters: a paste or
// drop takes what fits and typing past the limit is cut, before the field lays out more. Main
// thread.

#include <QPlainTextEdit>
#include <QUuid>

class AppState;

class TextWordsField : public QPlainTextEdit
{
    Q_OBJECT

public:
    TextWordsField(AppState &state, const QUuid &clipID, const QString &stored, QWidget *parent = nullptr);
    ~TextWordsField() override;

    // The stored words as they are now (rule 2).
    void showStored(const QString &stored);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void drafted();
    // Writes the draft as the end of the edit (rule 4).
    void endRun();
    void cutToLimit();
    void fitHeight();

    AppState &m_state;
    QUuid m_clipID;
    QString m_stored;
    // Live edits were written that no end of the edit has closed yet; meanwhile the field watches
    // the application's mouse presses.
    bool m_typing = false;
};
