#pragma once

// A program's editor state with a workspace attached and an account signed in, cloning reels with
// a fake yt-dlp in the test home's .local/bin (it copies a fixture movie and prints its facts), the
// real ffmpeg, and the fake relay answering the analysis and the drafting.

#include "ToolFolder.h"
#include "account/AccountTokenStore.h"
#include "app/Session.h"
#include "editor/state/AppState.h"
#include "fixtures/Await.h"
#include "fixtures/Files.h"
#include "fixtures/MediaFixtures.h"
#include "fixtures/RelayEnvironment.h"
#include "model/json/JSONValue.h"
#include "subtitles/WorkspaceSettings.h"
#include "templates/ReelCloner.h"
#include "templates/ReelDownloader.h"
#include "workspace/state/WorkspaceCommands.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace clonefixture {

inline const QString kLink = QStringLiteral("https://www.instagram.com/reel/C0ffee/");

// The model's analysis: two shots, a text, and one sound of the given kind.
inline QByteArray analysisText(const QString &soundKind = QStringLiteral("music"))
{
    return QStringLiteral(R"({"title":"Analysed walk","duration":4,"summary":"A dog","extra":[1,2],)"
                          R"("shots":[{"start":0,"end":2,"description":"Dog runs"},)"
                          R"({"start":2,"end":4,"description":"Owner laughs"}],)"
                          R"("texts":[{"start":0,"end":2,"text":"Watch this"}],)"
                          R"("audio":[{"start":0,"end":4,"kind":"%1","description":"Bed"}]})")
        .arg(soundKind)
        .toUtf8();
}

inline QByteArray generateReply(const QByteArray &answer)
{
    const JSONValue part = JSONValue::object({{"text", QString::fromUtf8(answer)}});
    const JSONValue content = JSONValue::object({{"parts", JSONValue::array({part})}});
    return JSONValue::object({{"candidates", JSONValue::array({JSONValue::object({{"content", content}})})}})
        .text()
        .toUtf8();
}

// A drafted template named `name` (none: unnamed): two slots, a music slot, a text the reel shows
// and one it never showed.
inline QByteArray draftReply(const std::optional<QString> &name = QStringLiteral("Dog walk"))
{
    const QString named = name ? QStringLiteral(R"("name":"%1",)").arg(*name) : QString();
    return QStringLiteral(
               R"({"content":[{"type":"tool_use","name":"create_template","input":{%1)"
               R"("video":[{"name":"Hook","start":0,"duration":2},{"name":"Payoff","start":2,"duration":2}],)"
               R"("audio":[{"name":"Music: bed","start":0,"duration":4}],)"
               R"("texts":[{"text":"Watch this","start":0,"duration":2},)"
               R"({"text":"Never shown","start":2,"duration":2}]}}]})")
        .arg(named)
        .toUtf8();
}

inline bool isAnalysis(const HttpRequest &request)
{
    return request.path().endsWith(QStringLiteral("/ai/gemini/generate"));
}

inline bool isDraft(const HttpRequest &request)
{
    return request.path().endsWith(QStringLiteral("/ai/gateway/messages"));
}

struct ReelCloneTest : testing::Test
{
    QTemporaryDir temporary;
    QString workspace = temporary.filePath(QStringLiteral("Reels"));
    Session session;
    AppState &state = session.state();
    ReelCloner &reel = cloner(state);
    QByteArray analysis = analysisText();
    QByteArray draft = draftReply();

    void SetUp() override
    {
        ASSERT_TRUE(useWorkspace(state, QUrl::fromLocalFile(workspace), false).ok());
        ASSERT_TRUE(AccountTokenStore::save(QStringLiteral("tok")).ok());
        ReelDownloader::replaceSearchDirectories({});
        fakeYtDlp(QStringLiteral("portrait.mp4"),
                  QStringLiteral(R"({"title":"Dog walk day","uploader":"ann","duration":4})"));
        relay().answerWith([this](const HttpRequest &request) {
            return HttpAnswer::json(200, isDraft(request) ? draft : generateReply(analysis));
        });
    }

    void TearDown() override
    {
        reel.cancel();
        detachSettings(state);
        AccountTokenStore::clear();
        QFile::remove(ytDlpPath());
        answerAsTheService();
    }

    // The relay answers with the fixture's analysis and draft through no fixture object, so that a
    // request coming after the test (an editor child's, a clone's still finishing) reaches nothing
    // destroyed.
    static void answerAsTheService()
    {
        relay().answerWith([](const HttpRequest &request) {
            return HttpAnswer::json(200, isDraft(request) ? draftReply() : generateReply(analysisText()));
        });
    }

    // The relay answers the analysis with `analysisAnswer` and the draft with `draftAnswer`, each
    // the fixture's own when left empty.
    void answerWith(const HttpAnswer &analysisAnswer, const QByteArray &draftAnswer)
    {
        const HttpAnswer analysed
            = analysisAnswer.body.isEmpty() ? HttpAnswer::json(200, generateReply(analysis)) : analysisAnswer;
        const QByteArray drafted = draftAnswer.isEmpty() ? draft : draftAnswer;
        relay().answerWith([=](const HttpRequest &request) {
            return isDraft(request) ? HttpAnswer::json(200, drafted) : analysed;
        });
    }

    static QString ytDlpPath() { return QDir::homePath() + QStringLiteral("/.local/bin/yt-dlp"); }

    // yt-dlp as a script that runs `body` with `$dir` the folder of its output template.
    static void ytDlpScript(const QString &body)
    {
        QDir().mkpath(QDir::homePath() + QStringLiteral("/.local/bin"));
        fixtures::writeAll(ytDlpPath(),
                           ("#!/bin/sh\nfor a; do [ \"$prev\" = -o ] && out=\"$a\"; prev=\"$a\"; done\n"
                            "dir=$(dirname \"$out\")\n"
                            + body + u'\n')
                               .toUtf8());
        QFile::setPermissions(ytDlpPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // yt-dlp bringing the fixture movie `fixture` as `file`, and printing `info`.
    static void fakeYtDlp(const QString &fixture, const QString &info,
                          const QString &file = QStringLiteral("reel.mp4"))
    {
        ytDlpScript(QStringLiteral("cp '%1' \"$dir/%2\"\nprintf '%s\\n' '%3'")
                        .arg(fixtures::media(fixture), file, info));
    }

    std::optional<QUrl> clone(const QString &link = kLink, std::optional<QString> name = std::nullopt)
    {
        return fixtures::await(reel.clone(link, std::move(name), state));
    }

    QString projectFolder(const QString &name) const
    {
        return QDir(workspace).filePath(QStringLiteral("projects/") + name);
    }
    QString cacheFolder() const { return QDir(workspace).filePath(QStringLiteral("cache/reels")); }
    // The projects of the workspace, by folder name.
    QStringList projects() const
    {
        return QDir(QDir(workspace).filePath(QStringLiteral("projects")))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    JSONValue jsonIn(const QString &path) const
    {
        const QByteArray bytes = fixtures::readAll(path);
        const Result<JSONValue> parsed
            = JSONValue::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
        return parsed ? *parsed : JSONValue();
    }

    QString error() const { return reel.error().value_or(QString()); }
};

} // namespace clonefixture
