#pragma once

// Transcription settings of the test's own, attached to a settings file in a temporary folder as a
// workspace attaches them, so their values come from that file and not from the preferences.

#include "fixtures/Files.h"
#include "subtitles/TranscriptionSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

struct TranscriptionTest : testing::Test
{
    QTemporaryDir folder;
    QString file = folder.filePath(QStringLiteral("transcription.json"));
    TranscriptionSettings settings;

    void attach(const QByteArray &content)
    {
        fixtures::writeAll(file, content);
        settings.attach(file);
    }
    void attach(const TranscriptionSettings::Values &values = {}) { attach(*values.encoded()); }
};
