#pragma once

// Draws and sizes the bar rows and makes the words field of the row being edited.
//
// The field writes every change of its text to the project at once, as a live edit of the bar's
// words; Return, or the focus leaving the field, ends that edit with the words the project holds,
// which the caption commands register as one "Edit Subtitle" step. A bar gone by then changes
// nothing. While a field is open an outside change of its bar's words shows in it, as the field
// shows the bar's words.
//
// The field is the inspector's growing note field: one to four lines, Return submitting it.
//
// Row heights are cached by words and width, so laying out a long list measures each text once.
// The rows' drawings are kept by bar, the most recently painted few hundred: a repaint lays out
// only a bar whose words or times changed, so a keystroke lays out the edited row alone.
//
// Threads: main thread.

#include "BarRowLayout.h"
#include "kit/widgets/controls/NoteEdit.h"

#include <QCache>
#include <QHash>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QUuid>

class AppState;
class QAbstractItemView;
class SubtitleBarModel;

class BarRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    BarRowDelegate(AppState &state, SubtitleBarModel &model, QAbstractItemView &view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    // The time button's tooltip, "Seek to " and the start.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

    // The open field.
    NoteEdit *field() const { return m_field; }
    bool fieldHasFocus() const;
    // Ends the open field's edit and closes it.
    void finishField();
    // Closes the open field without ending its edit: its track was locked under it.
    void dropField();

private:
    int rowHeight(const QString &text) const;
    const BarRowLayout::Drawing &drawing(const CaptionBar &bar, int rowWidth,
                                         BarRowLayout::Words words) const;
    void typed(const QUuid &barID);
    void commit(const QUuid &barID);

    AppState &m_state;
    SubtitleBarModel &m_model;
    QAbstractItemView &m_view;
    mutable QPointer<NoteEdit> m_field;
    mutable QUuid m_fieldBar;
    mutable bool m_settingField = false;
    mutable QHash<QString, int> m_heights;
    mutable int m_heightsWidth = -1;
    mutable QCache<QUuid, BarRowLayout::Drawing> m_drawings {400};
};
