#include "StyleEditorView.h"

StyleEditorView::StyleEditorView(StyleStore &, Binding<CaptionStyle>, bool, CaptionPlacement, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StyleEditorView"));
}
