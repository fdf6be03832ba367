#pragma once

// The editor of one style of a store, bound to it: every change goes through the binding, and the
// view refreshes itself on the store's stylesChanged and defaultStyleIDChanged.
//
// Threads: main thread.

#include "Binding.h"
#include "model/CaptionPlacement.h"
#include "model/CaptionStyle.h"

#include <QWidget>

class StyleStore;

class StyleEditorView : public QWidget
{
    Q_OBJECT

public:
    StyleEditorView(StyleStore &styles, Binding<CaptionStyle> style, bool forText,
                    CaptionPlacement previewPlacement, QWidget *parent = nullptr);
};
