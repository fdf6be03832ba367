#include "BarRowDelegate.h"

#include "SubtitleBarModel.h"
#include "editor/state/DocumentState.h"
#include "editor/state/RefusalAlert.h"
#include "kit/Palette.h"
#include "kit/widgets/controls/NoteEdit.h"
#include "model/text/TimeFormat.h"
#include "subtitles/CaptionCommands.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolTip>

BarRowDelegate::BarRowDelegate(AppState &state, SubtitleBarModel &model, QAbstractItemView &view)
    : QStyledItemDelegate(&view)
    , m_state(state)
    , m_model(model)
    , m_view(view)
{
}

void BarRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                           const QModelIndex &index) const
{
    const CaptionBar &bar = m_model.bar(index.row());
    BarRowLayout::RowState row;
    row.active = index.row() == m_model.activeRow();
    row.selected = option.state & QStyle::State_Selected;
    row.locked = m_model.locked();
    const bool editing = m_field && m_fieldBar == bar.id;
    const auto words = editing ? BarRowLayout::Words::hidden : BarRowLayout::Words::drawn;
    BarRowLayout::paint(*painter, option.rect, drawing(bar, option.rect.width(), words), row);
}

const BarRowLayout::Drawing &BarRowDelegate::drawing(const CaptionBar &bar, int rowWidth,
                                                     BarRowLayout::Words words) const
{
    const BarRowLayout::Drawing *held = m_drawings.object(bar.id);
    if (held && BarRowLayout::draws(*held, bar, rowWidth, words))
        return *held;
    auto *made = new BarRowLayout::Drawing(BarRowLayout::layOut(bar, rowWidth, words));
    m_drawings.insert(bar.id, made);
    return *made;
}

int BarRowDelegate::rowHeight(const QString &text) const
{
    const int width = m_view.viewport()->width();
    if (width != m_heightsWidth) {
        m_heights.clear();
        m_heightsWidth = width;
    }
    // Each words are measured once per width; every keystroke adds an entry, so the cache is
    // emptied now and then rather than growing with a long session of typing.
    if (const auto found = m_heights.constFind(text); found != m_heights.constEnd())
        return *found;
    const int height = BarRowLayout::rowHeight(text, width);
    if (m_heights.size() > 20000)
        m_heights.clear();
    m_heights.insert(text, height);
    return height;
}

QSize BarRowDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &index) const
{
    return QSize(m_view.viewport()->width(), rowHeight(m_model.bar(index.row()).text));
}

QWidget *BarRowDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                      const QModelIndex &index) const
{
    auto *field = new NoteEdit(parent);
    field->setObjectName(QStringLiteral("CaptionField"));
    field->setFont(BarRowLayout::textFont());
    field->setPlaceholderText(QStringLiteral("Caption"));
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, kit::colour(kit::Colour::fillSubtle));
    field->setPalette(palette);
    const QUuid barID = m_model.bar(index.row()).id;
    m_field = field;
    m_fieldBar = barID;
    auto *self = const_cast<BarRowDelegate *>(this);
    // The words reach the bar before the field lays them out and grows: the rows below move
    // their pixels first, which a field already grown over them would stop.
    connect(field->document(), &QTextDocument::contentsChange, self, [self, barID] { self->typed(barID); });
    connect(field, &NoteEdit::focusLeft, self, [self, barID] { self->commit(barID); });
    connect(field, &NoteEdit::submitted, self, &BarRowDelegate::finishField);
    return field;
}

void BarRowDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *field = qobject_cast<NoteEdit *>(editor);
    const QString text = m_model.bar(index.row()).text;
    if (!field || field->toPlainText() == text)
        return;
    const int position = field->textCursor().position();
    const QSignalBlocker quiet(field);
    // The document reports the words emptied and then set: neither is typing.
    const QScopedValueRollback setting(m_settingField, true);
    field->setPlainText(text);
    QTextCursor cursor = field->textCursor();
    cursor.setPosition(std::min<int>(position, int(text.size())));
    field->setTextCursor(cursor);
}

void BarRowDelegate::setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const
{
    // Every keystroke already reached the project as a live edit.
}

void BarRowDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                          const QModelIndex &) const
{
    // The field keeps the height of its lines.
    const QRect text = BarRowLayout::parts(option.rect).text;
    editor->setGeometry(text.left(), text.top(), text.width(), editor->height());
}

bool BarRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    if (event->type() == QEvent::ToolTip && BarRowLayout::parts(option.rect).time.contains(event->pos())) {
        QToolTip::showText(event->globalPos(),
                           QStringLiteral("Seek to ") + formatTimecode(m_model.bar(index.row()).start), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool BarRowDelegate::fieldHasFocus() const
{
    return m_field && m_field->hasFocus();
}

void BarRowDelegate::typed(const QUuid &barID)
{
    const int row = m_model.rowOf(barID);
    if (!m_field || m_settingField || row < 0)
        return;
    const QString text = m_field->toPlainText();
    if (text != m_model.bar(row).text)
        showRefusal(m_state, setCaptionText(m_state, barID, m_model.trackID(), text, true));
}

// The words the project holds end the edit. A bar already gone ended it with its removal: the
// field closes in the middle of that change, which must keep its own step.
void BarRowDelegate::commit(const QUuid &barID)
{
    const Track *track = documentState(m_state).project().track(m_model.trackID());
    const CaptionBar *bar = track && track->subtitles ? track->subtitles->bar(barID) : nullptr;
    if (bar)
        showRefusal(m_state, setCaptionText(m_state, barID, m_model.trackID(), bar->text, false));
}

void BarRowDelegate::finishField()
{
    if (!m_field)
        return;
    commit(m_fieldBar);
    dropField();
}

void BarRowDelegate::dropField()
{
    if (!m_field)
        return;
    m_field->disconnect(this);
    emit closeEditor(m_field, QAbstractItemDelegate::NoHint);
}
