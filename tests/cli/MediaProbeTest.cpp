// The probe tool on fixture media made with ffmpeg: what each kind of file reports, paths relative
// to the client's folder, and the refusals of what is missing, not media or broken.
#include "app/Session.h"
#include "cli/Toolbox.h"
#include "fixtures/Await.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

struct MediaProbe : EditorTestOf<Session>
{
    const Toolbox toolbox = Toolbox(state);

    // The reply with its "path" checked and taken out, or the failure with "error: " before it.
    QString probe(const QString &path, std::optional<QUrl> cwd = QUrl::fromLocalFile(fixtures::mediaFolder()))
    {
        // The path travels in the "_" array, the place for words given without an option name. The
        // await runs the call to its end, so the checks below see a finished result.
        const ToolResult result = fixtures::await(toolbox.call(
            QStringLiteral("probe"), JSONValue::object({{QStringLiteral("_"), JSONValue::array({path})}}),
            std::move(cwd)));
        if (result.isError)
            return QStringLiteral("error: ") + result.text;
        // A reply that is no JSON object comes back as text of its own, so the caller's comparison
        // fails and shows what arrived.
        const Result<JSONValue> reply = JSONValue::parse(result.text.toStdString());
        if (!reply || !reply->members())
            return QStringLiteral("not an object: ") + result.text;
        // The members are copied because the reply is const and "path" has to be taken out. What
        // is left is the same on every machine, so the cases can spell it out in full.
        JSONValue::Object members = *reply->members();
        const JSONValue shownPath = members.take(QStringLiteral("path"));
        // QDir::filePath leaves an absolute path as it is, so this check holds for relative and
        // absolute arguments alike.
        EXPECT_EQ(shownPath, JSONValue(QDir(fixtures::mediaFolder()).filePath(path))) << path.toStdString();
        return JSONValue(members).text();
    }
};

TEST_F(MediaProbe, describesEachKindOfFile)
{
    // The strings are compared whole, so a key that should be absent counts as much as a value.
    // Sound has no size or fps, photos have no fps or hasAudio, and "hdr" shows up for hlg.mp4 and
    // pq.mp4 but is left out, not false, for sdr-hevc.mp4.
    const struct
    {
        const char *file;
        const char *expected;
    } cases[] = {
        {"portrait.mp4",
         R"({"duration":2,"fps":10,"hasAudio":true,"height":320,"kind":"video","name":"portrait","width":180})"},
        {"rotated.mp4",
         R"({"duration":1,"fps":5,"hasAudio":false,"height":1920,"kind":"video","name":"rotated","width":1080})"},
        {"silent.mp4",
         R"({"duration":2,"fps":10,"hasAudio":false,"height":180,"kind":"video","name":"silent","width":320})"},
        {"sound-only.mov", R"({"duration":2,"hasAudio":true,"kind":"audio","name":"sound-only"})"},
        {"tone.m4a", R"({"duration":2,"hasAudio":true,"kind":"audio","name":"tone"})"},
        {"hlg.mp4",
         R"({"duration":1,"fps":10,"hasAudio":false,"hdr":true,"height":180,"kind":"video","name":"hlg","width":320})"},
        {"pq.mp4",
         R"({"duration":1,"fps":10,"hasAudio":false,"hdr":true,"height":180,"kind":"video","name":"pq","width":320})"},
        {"sdr-hevc.mp4",
         R"({"duration":1,"fps":10,"hasAudio":false,"height":180,"kind":"video","name":"sdr-hevc","width":320})"},
        {"photo.png",
         R"({"duration":3,"height":200,"kind":"image","name":"photo",)"
         R"("note":"Photos become 3-second clips (stretchable to 60 s).","width":320})"},
        {"photo-rotated.jpg",
         R"({"duration":3,"height":480,"kind":"image","name":"photo-rotated",)"
         R"("note":"Photos become 3-second clips (stretchable to 60 s).","width":640})"},
        {"unreadable.jpg", "error: Could not prepare unreadable.jpg. It could not be read as a picture."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(probe(QLatin1String(c.file)), QLatin1String(c.expected)) << c.file;
}

TEST_F(MediaProbe, refusesWhatItCannotRead)
{
    const QString folder = fixtures::mediaFolder();
    // Without a cwd a relative path has nothing to start from: photo.png is refused here although
    // the same name works with the media folder as cwd. Absolute paths get past that point without
    // one and are judged by what lies there.
    const struct
    {
        QString path;
        std::optional<QUrl> cwd;
        QString expected;
    } cases[] = {
        {QStringLiteral("nothing.mp4"), QUrl::fromLocalFile(folder),
         QStringLiteral("error: No file at %1/nothing.mp4.").arg(folder)},
        {folder, std::nullopt,
         QStringLiteral("error: %1 is a folder, not a video, photo or audio file.")
             .arg(QDir::cleanPath(folder))},
        {QStringLiteral("/"), std::nullopt,
         QStringLiteral("error: / is a folder, not a video, photo or audio file.")},
        {QStringLiteral("notes.txt"), QUrl::fromLocalFile(folder),
         QStringLiteral("error: notes.txt is not a video, photo or audio file.")},
        {QStringLiteral("photo.png"), std::nullopt,
         QStringLiteral("error: Use an absolute path (or ~/…), not photo.png.")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(probe(c.path, c.cwd), c.expected) << c.path.toStdString();
    // This call goes round probe(), so the text carries no "error: " in front.
    EXPECT_EQ(fixtures::await(toolbox.call(QStringLiteral("probe"), JSONValue::Object(), std::nullopt)).text,
              QStringLiteral("path is required."));
}

// A pipe named like media is refused at once, never opened: its open would wait for a writer.
TEST_F(MediaProbe, aPipeNamedLikeMediaIsRefusedWithoutWaiting)
{
    QTemporaryDir folder;
    for (const char *name : {"fifo.mp4", "fifo.png"}) {
        const QString path = folder.filePath(QLatin1String(name));
        // mkfifo takes the name in the file system's encoding, hence encodeName. If the pipe were
        // opened for reading, the test would hang here, as nobody ever writes to it.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        EXPECT_EQ(probe(path),
                  QStringLiteral("error: Could not read %1: it is not a file.").arg(QLatin1String(name)));
    }
}

// FFmpeg's own sentence reaches the assistant, naming the file.
TEST_F(MediaProbe, passesOnWhyAMovieCannotBeRead)
{
    // The wording after the name is FFmpeg's and can differ between its releases, so the prefix
    // and the file name are all that is checked.
    for (const char *file : {"truncated.mp4", "notes.mp4", "empty.mp4"}) {
        const QString reply = probe(QLatin1String(file));
        EXPECT_TRUE(reply.startsWith(QStringLiteral("error: "))) << file << ": " << reply.toStdString();
        EXPECT_TRUE(reply.contains(QLatin1String(file))) << reply.toStdString();
    }
}

} // namespace
