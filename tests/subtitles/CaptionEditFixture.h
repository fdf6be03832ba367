#pragma once

// An editor state opened on a project laid out by the test: no undo history, not dirty and no
// composition, so every step, dirty mark and rebuild an edit makes shows.

#include "editor/EditorFixture.h"

#include <QStringList>

struct CaptionEditTest : EditorTest
{
    void open(const Project &project)
    {
        state.project.set(project);
        undo().removeAllActions();
        state.isDirty.set(false);
    }

    const Track &trackAt(qsizetype index) const { return state.project().tracks.at(index); }
    const SubtitleData &dataAt(qsizetype index) const { return *trackAt(index).subtitles; }

    // The names on the undo stack, newest first.
    QStringList undoNames()
    {
        QStringList names;
        while (undo().canUndo()) {
            names << undo().undoActionName();
            undo().undo();
        }
        while (undo().canRedo())
            undo().redo();
        return names;
    }
};

inline CaptionWord word(const QString &text, double start, double end)
{
    return CaptionWord {text, start, end};
}

// A bar made of its words, its text their texts joined by spaces.
inline CaptionBar barOf(QList<CaptionWord> words)
{
    QStringList texts;
    for (const CaptionWord &w : words)
        texts << w.text;
    return CaptionBar {QUuid::createUuid(), words.first().start, words.last().end, texts.join(' '), words};
}
