#pragma once

// The sheet after a finished export: the project's saved thumbnail, the file's name, length, size
// and folder, where exports live (the video's folder when the file lies in the project's folder,
// else the place the person chose), and three actions. "Make Another" clears exportDone and starts
// a new video on the next turn; "Reveal in File Manager" shows the file and leaves the sheet open;
// "Play" (Return) opens the file in the desktop's program for it and clears exportDone. The sheet
// draws what exportDone holds when it is made; the project window makes it anew for each export.
//
// The thumbnail is thumbnail.png of the workspace project's folder, never a frame of the export;
// without a folder, or a file that does not load as an image, the film symbol stands on black. A
// negative duration or size shows as 0; a file that is gone still shows its name and folder.
//
// Threads: main thread.

#include "model/project/AspectPreset.h"

#include "kit/widgets/sheets/SheetFrame.h"

#include <functional>

class AppState;

class ExportDoneSheet : public kit::SheetFrame
{
    Q_OBJECT

public:
    // How the sheet reaches the desktop: playing and revealing a file. The defaults open it with
    // the desktop's program for its type and reveal it in the file manager.
    struct Desktop
    {
        std::function<void(const QString &path)> play;
        std::function<void(const QString &path)> reveal;
    };
    static Desktop systemDesktop();

    ExportDoneSheet(AppState &state, QWidget *window, Desktop desktop = systemDesktop());

    // 64 points wide and as tall as the canvas's shape makes it.
    static QSizeF thumbnailSize(AspectPreset aspect);
    // "0:09 · 9.7 MB": the duration cut to whole seconds, the size in decimal units.
    static QString lengthAndSize(double duration, qint64 size);

    void reject() override;

private:
    void play();
    void makeAnother();

    AppState &m_state;
    Desktop m_desktop;
    QString m_path;
};
