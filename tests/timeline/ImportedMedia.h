#pragma once

// An asset store filled the way the editor fills it: fixture files through the media importer.

#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "render/media/AssetStore.h"
#include "render/media/MediaImporter.h"

#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

#include <functional>

#include <gtest/gtest.h>

struct ImportedMedia
{
    AssetStore store;
    MediaImporter importer {store};

    // Imports the file at `path` under `id` (a new one by default); the test fails when it cannot.
    QUuid importPath(const QString &path, QUuid id = QUuid::createUuid())
    {
        const Result<MediaAsset> imported
            = fixtures::await(importer.importFile(QUrl::fromLocalFile(path), id));
        EXPECT_TRUE(imported.ok()) << qPrintable(path);
        return id;
    }
    QUuid import(const QString &fixture) { return importPath(fixtures::media(fixture)); }

    // A copy of the fixture imported under a new id, then broken in `dir` by `breakage`.
    QUuid importBroken(const QString &fixture, const QTemporaryDir &dir, const char *breakage)
    {
        const QString copy = dir.filePath(QString::fromLatin1(breakage) + QLatin1Char('-') + fixture);
        const QUuid id = importPath(fixtures::mediaCopy(fixture, copy));
        const QString what = QString::fromLatin1(breakage);
        if (what == QLatin1String("emptied") || what == QLatin1String("truncated")) {
            QFile(copy).resize(what == QLatin1String("emptied") ? 0 : QFile(copy).size() / 3);
            return id;
        }
        QFile::remove(copy);
        if (what == QLatin1String("garbage"))
            QFile::copy(fixtures::media(QStringLiteral("garbage.mp4")), copy);
        return id;
    }
};

// The ways importBroken breaks a file after its import.
inline const char *const kBreakages[] = {"deleted", "emptied", "truncated", "garbage"};
