#pragma once
#include "kit/widgets/text/ElidedText.h"

// The labelled field the welcome window's sheets build their forms from: the title in capitals
// (with "optional" beside it when the field may stay empty), the field's controls, and one line of
// explanation under them, cut in the middle when it is too long. Main thread.

#include <QWidget>

namespace kit {
class ElidedText;
}

class SheetField : public QWidget
{
    Q_OBJECT

public:
    enum class Need { required, optional };

    // Takes `content` into the field.
    SheetField(const QString &title, Need need, QWidget *content, QWidget *parent = nullptr);

    // An empty note hides the line.
    void setNote(const QString &note);
    QString note() const;

private:
    kit::ElidedText *m_note;
};
