#pragma once

// The New Video sheet: a name, one of the four canvases and a start, blank or one of the built-in
// structures, for createVideo(). It opens on the workspace's canvas with the name field focused,
// and on the structure list when VISTREL_DEBUG_NEW_VIDEO is exactly "template". The name's
// placeholder is "Untitled" for a blank start and the chosen structure's title otherwise; an
// empty name is settled by createVideo() the same way. No control is ever disabled.
//
// Invariants: each sheet starts from its initial values; nothing typed survives a dismissal.
// Hiding the structure list keeps its choice. The structure goes to createVideo() only while the
// template start is chosen.
//
// Threads: main thread. "Create Video" and "Import a template…" first clear the sheet's flag,
// which closes the sheet, and do their work on the next turn of the event loop, so the sheet is
// gone before the project opens or the import panel shows. Return creates, Escape cancels.

#include "model/project/AspectPreset.h"
#include "templates/BuiltInStructure.h"

#include "kit/widgets/sheets/SheetFrame.h"
#include <QList>

class AppState;
class QLineEdit;
class QPushButton;
class StartCard;
class TemplateList;

class NewVideoSheet : public kit::SheetFrame
{
    Q_OBJECT

public:
    // `state` must outlive the sheet.
    explicit NewVideoSheet(AppState &state, QWidget *parent = nullptr);

    QLineEdit *nameField() const { return m_name; }
    // "9:16", "16:9", "1:1", "4:5", checkable and exclusive.
    QList<QPushButton *> canvasButtons() const { return m_canvasButtons; }
    AspectPreset canvas() const { return m_canvas; }
    StartCard *blankCard() const { return m_blank; }
    StartCard *templateCard() const { return m_fromTemplateCard; }
    // Shown only while the template start is chosen.
    TemplateList *templateList() const { return m_templates; }
    bool fromTemplate() const { return m_fromTemplate; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *createButton() const { return m_create; }

private:
    QWidget *makeCanvasPicker();
    QWidget *makeStart();
    QLayout *makeButtons();
    void chooseStart(bool fromTemplate);
    void chooseCanvas(AspectPreset canvas);
    void showPlaceholder();
    void create();
    void importTemplate();

    AppState &m_state;
    AspectPreset m_canvas;
    bool m_fromTemplate = false;
    QLineEdit *m_name = nullptr;
    QList<QPushButton *> m_canvasButtons;
    StartCard *m_blank = nullptr;
    StartCard *m_fromTemplateCard = nullptr;
    TemplateList *m_templates = nullptr;
    QPushButton *m_import = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_create = nullptr;
};
