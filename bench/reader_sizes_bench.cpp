// Times every reader of outside input on inputs of 0.25, 1 and 4 MB, each entered through its fuzz
// target (the same entry point the program uses, with the target's round trip for a value it
// accepts). Per reader: a realistic valid input made with the format's own writer where it has one,
// and three broken ones of the same size: the valid one cut in the middle, opening brackets only,
// and one unterminated string. Prints the target's best milliseconds at each size and its median at
// 1 MB, its milliseconds per MB at 1 MB, how that grows from 0.25 to 4 MB (1.0 is linear), and the
// milliseconds per MB of the reader's own entry point alone, without the target's round trip.

#include "account/AccountCache.h"
#include "account/AccountTokenStore.h"
#include "account/QuenloClient.h"
#include "fixtures/SuiteMain.h"
#include "fuzz/FuzzTarget.h"
#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "model/project/ProjectDocument.h"
#include "styles/StyleFile.h"
#include "subtitles/DeepgramResponse.h"
#include "subtitles/TranscriptCache.h"
#include "subtitles/TranscriptionSettings.h"
#include "templates/GeminiClient.h"

#include "BestTime.h"
#include "FoundationProject.h"
#include "LargeTemplate.h"
#include "SmokeRun.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// A megabyte here is a million bytes, both when a size is asked for and when a time is divided by
// it, so the 0.25 MB column stands for about 250,000 bytes.
constexpr double kMegabyte = 1e6;

// The written text is taken out of the result unchecked, so callers may pass only trees that
// writeJson can write.
QByteArray compact(const JSONValue &tree)
{
    return QByteArray::fromStdString(*writeJson(tree));
}

// `make(count)` with the count that brings it to about `bytes`, scaled from a sample of 200.
QByteArray ofSize(qsizetype bytes, const std::function<QByteArray(int)> &make)
{
    // The sample's fixed parts are spread over its 200 items, so the result only comes near the
    // size asked for. An account token sample is 205 bytes, or 1.025 an item; for 1,000,000 bytes
    // that gives 975,609 items and 975,614 bytes. Rates are therefore worked out from the real
    // size, kept in Measured.
    const double perItem = static_cast<double>(make(200).size()) / 200;
    // At least one item is made however small the size, which styleFile needs because it takes the
    // first style's id.
    return make(std::max(1, static_cast<int>(static_cast<double>(bytes) / perItem)));
}

// Words of running speech, with a comma or a full stop now and then.
QString speech(int count)
{
    // No word holds a space, so splitting the speech at spaces gives back exactly `count` words;
    // spokenWords relies on that.
    static const QStringList words {
        QStringLiteral("so"),    QStringLiteral("today"),   QStringLiteral("we"),  QStringLiteral("bake"),
        QStringLiteral("bread"), QStringLiteral("with"),    QStringLiteral("rye"), QStringLiteral("flour"),
        QStringLiteral("and"),   QStringLiteral("patience")};
    QStringList text;
    // Ten words against a comma at each thirteenth place keep the commas moving: word 12 is "we,"
    // and word 25 is "with,". The text repeats only after 130 words.
    for (int i = 0; i < count; ++i)
        text.append(words.at(i % words.size()) + (i % 13 == 12 ? QStringLiteral(",") : QString()));
    return text.join(u' ');
}

QByteArray requestLine(int count)
{
    // Only the track argument grows with `count`, so a large request is nearly all one long string
    // inside a small object.
    const JSONValue::Object args {{QStringLiteral("_"), JSONValue::Array {"V1", "1.5"}},
                                  {QStringLiteral("track"), speech(count)},
                                  {QStringLiteral("count"), 2},
                                  {QStringLiteral("side"), "left"}};
    return compact(JSONValue::Object {{QStringLiteral("id"), 1},
                                      {QStringLiteral("cwd"), "/home/me/Videos"},
                                      {QStringLiteral("tool"), "clip_add"},
                                      {QStringLiteral("args"), args}})
        + '\n';
}

// Clips on ten tracks over twenty media files, under a caption track of a bar for every two clips.
QByteArray projectDocument(int clips)
{
    // The clips are shared out over the ten tracks, at least one on each: 200 clips give 20 a
    // track, and 100 caption bars above them.
    Project project = clipGridProject(10, std::max(1, clips / 10));
    // The ids are also kept in a list so that clips can pick their media by position; the project
    // itself finds assets by id.
    QList<QUuid> media;
    for (int i = 0; i < 20; ++i) {
        MediaAsset asset;
        asset.id = QUuid::createUuid();
        asset.url = QUrl::fromLocalFile(QStringLiteral("/home/me/Videos/raw/take %1.mov").arg(i));
        asset.duration = 30;
        project.assets.insert(asset.id, asset);
        media.append(asset.id);
    }
    for (Track &track : project.tracks) {
        // Clips 0, 20 and 40 of a track share one file. Each id handed out here belongs to an
        // asset inserted above, so no clip of the grid points at missing media.
        for (int c = 0; c < track.clips.size(); ++c)
            track.clips[c].assetID = media.at(c % media.size());
    }
    // The caption track goes in only after the loop above, which would otherwise give its bars
    // media ids too.
    project.tracks.prepend(captionBarTrack(clips / 2));
    return *ProjectDocument(project, QUrl::fromLocalFile(QStringLiteral("/home/me/Videos"))).data();
}

QByteArray templateFile(int count)
{
    return *largeTemplate(count).data();
}

QByteArray styleFile(int count)
{
    StyleFile file;
    // The presets are reused in turn, but each copy gets an id and a name of its own, so the file
    // holds `count` distinct styles rather than repeats of a few.
    for (int i = 0; i < count; ++i) {
        CaptionStyle style = CaptionStyle::presets().at(i % CaptionStyle::presets().size());
        style.id = QUuid::createUuid();
        style.name = QStringLiteral("Style %1").arg(i);
        file.styles.append(style);
    }
    // The default must name a style of this file, and first() needs a list that isn't empty:
    // `count` has to be at least 1.
    file.defaultID = file.styles.first().id;
    return *file.encoded();
}

QByteArray workspaceMarker(int count)
{
    JSONValue::Array folders;
    JSONValue::Array seen;
    // One item is a folder and a hint together, so both lists grow at the same rate.
    for (int i = 0; i < count; ++i) {
        folders.append(QStringLiteral("/home/me/Videos/shoots/day %1/camera A").arg(i));
        seen.append(QStringLiteral("hint%1").arg(i));
    }
    // This one is written in the indented form instead of through compact(), so part of its size
    // is white space the parser has to skip.
    return QByteArray::fromStdString(
        *writeJson(JSONValue::Object {{QStringLiteral("about"), "A bakery's reels"},
                                      {QStringLiteral("canvas"), "portrait"},
                                      {QStringLiteral("mediaFolders"), folders},
                                      {QStringLiteral("seen"), seen},
                                      {QStringLiteral("version"), 1}},
                   {.pretty = true}));
}

// A gateway reply whose text part holds an analysis of `count` shots and as many texts.
QByteArray analysisReply(int count)
{
    JSONValue::Array shots;
    JSONValue::Array texts;
    for (int i = 0; i < count; ++i) {
        // Shots follow one another without gaps: shot 2 runs from 3 to 4.5, and its text from 3 to
        // 4. The last shot ends at count * 1.5, which is the duration given below.
        shots.append(JSONValue::Object {{QStringLiteral("start"), i * 1.5},
                                        {QStringLiteral("end"), i * 1.5 + 1.5},
                                        {QStringLiteral("description"), speech(12)}});
        texts.append(JSONValue::Object {{QStringLiteral("text"), speech(4)},
                                        {QStringLiteral("start"), i * 1.5},
                                        {QStringLiteral("end"), i * 1.5 + 1}});
    }
    // The analysis is written as JSON first and then placed as a string in the reply, where its
    // quotes are escaped. Reading it takes two passes: the reply, then the document inside its
    // text.
    const QString analysis
        = QString::fromUtf8(compact(JSONValue::Object {{QStringLiteral("duration"), count * 1.5},
                                                       {QStringLiteral("summary"), speech(40)},
                                                       {QStringLiteral("shots"), shots},
                                                       {QStringLiteral("texts"), texts}}));
    const JSONValue::Object part {{QStringLiteral("text"), analysis}};
    const JSONValue::Object content {{QStringLiteral("parts"), JSONValue::Array {part}}};
    return compact(
        JSONValue::Object {{QStringLiteral("candidates"),
                            JSONValue::Array {JSONValue::Object {{QStringLiteral("content"), content}}}}});
}

QByteArray transcriptionSettings(int count)
{
    // Everything but the keywords keeps its default value, so the size comes from one list of
    // short strings.
    TranscriptionSettings::Values values;
    for (int i = 0; i < count; ++i)
        values.keywords.append(QStringLiteral("sourdough%1").arg(i));
    return *values.encoded();
}

QByteArray accountToken(int count)
{
    // One unbroken run of `count` letters, with five fixed bytes around it.
    return QByteArray(count, 'k').prepend("vst_").append('\n');
}

// A cached identity with a member the service added: the devices of the account.
QByteArray accountCache(int count)
{
    const AccountSnapshot snapshot {
        {QStringLiteral("u1"), QStringLiteral("me@example.com"), QStringLiteral("Me")},
        QStringLiteral("vist"),
        {QStringLiteral("d1"), QStringLiteral("vist"), QStringLiteral("Desk")}};
    // The cache is made by its real writer, then parsed back so that a member can be added to the
    // tree. This relies on the writer giving an object whose "snapshot" is an object too.
    JSONValue::Object cache
        = *parseJson(AccountCache::encode({snapshot, QDateTime::currentDateTimeUtc()}).toStdString())
               ->members();
    // This is a copy, so the added devices reach the output only because the copy is put back into
    // `cache` below.
    JSONValue::Object extended = *cache[QStringLiteral("snapshot")].members();
    JSONValue::Array devices;
    for (int i = 0; i < count; ++i)
        devices.append(JSONValue::Object {{QStringLiteral("id"), QStringLiteral("d%1").arg(i)},
                                          {QStringLiteral("name"), QStringLiteral("Laptop %1").arg(i)}});
    extended.insert(QStringLiteral("devices"), devices);
    cache.insert(QStringLiteral("snapshot"), extended);
    return compact(cache);
}

QList<CaptionWord> spokenWords(int count)
{
    QList<CaptionWord> words;
    const QStringList text = speech(count).split(u' ');
    // Each word lasts 0.3 and the next starts 0.35 after it, so words never overlap: word 2 runs
    // from 0.7 to 1.0.
    for (int i = 0; i < count; ++i)
        words.append({text.at(i), i * 0.35, i * 0.35 + 0.3});
    return words;
}

QByteArray transcriptionReply(int count)
{
    JSONValue::Array words;
    for (const CaptionWord &word : spokenWords(count))
        words.append(JSONValue::Object {{QStringLiteral("word"), word.text.toLower()},
                                        {QStringLiteral("punctuated_word"), word.text},
                                        {QStringLiteral("start"), word.start},
                                        {QStringLiteral("end"), word.end},
                                        {QStringLiteral("confidence"), 0.98}});
    // The transcript is the same speech the words were split from, so the two agree word for word.
    const JSONValue::Object alternative {{QStringLiteral("transcript"), speech(count)},
                                         {QStringLiteral("words"), words}};
    const JSONValue::Object channel {{QStringLiteral("alternatives"), JSONValue::Array {alternative}}};
    return compact(
        JSONValue::Object {{QStringLiteral("results"),
                            JSONValue::Object {{QStringLiteral("channels"), JSONValue::Array {channel}}}}});
}

// yt-dlp's --print-json line: the information with every format the site offered.
QByteArray downloadOutput(int count)
{
    JSONValue::Array formats;
    for (int i = 0; i < count; ++i)
        formats.append(JSONValue::Object {
            {QStringLiteral("format_id"), QStringLiteral("hls-%1").arg(i)},
            {QStringLiteral("url"), QStringLiteral("https://cdn.example.com/v/%1/index.m3u8").arg(i)},
            {QStringLiteral("vcodec"), "avc1.64001F"},
            {QStringLiteral("acodec"), "mp4a.40.2"},
            {QStringLiteral("width"), 1080},
            {QStringLiteral("height"), 1920},
            {QStringLiteral("tbr"), 2500.5}});
    const JSONValue::Object download {{QStringLiteral("filepath"), "@folder@/reel.mp4"}};
    // The first line isn't JSON, so the reader has to get past it to reach the information line.
    return "[info] Downloading reel\n"
        + compact(JSONValue::Object {{QStringLiteral("title"), "Rye bread in ten steps"},
                                     {QStringLiteral("uploader"), "bakery"},
                                     {QStringLiteral("duration"), 41.5},
                                     {QStringLiteral("formats"), formats},
                                     {QStringLiteral("requested_downloads"), JSONValue::Array {download}}})
        + '\n';
}

QByteArray transcriptCache(int count)
{
    const QTemporaryDir folder;
    // The directory is set for the whole program, while the folder is deleted when this function
    // returns. Any later load or store needs a directory set anew.
    TranscriptCache::setDirectory(folder.path());
    TranscriptCache::store(spokenWords(count), QStringLiteral("sample"));
    QFile file(folder.filePath(QStringLiteral("sample.json")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The view copies nothing: the bytes must outlive it and stay unchanged while it is in use.
std::string_view view(const QByteArray &bytes)
{
    return {bytes.constData(), static_cast<size_t>(bytes.size())};
}

// One row of the table in readers(): what to run, how to make good input for it and, where there
// is one, how to call the reader directly.
struct Reader
{
    // The name serves for finding the fuzz target, for the choice on the command line and for the
    // printed row, so it must match the target's own name exactly.
    const char *target;
    // Its output must grow about evenly with the count, since ofSize scales from a sample of 200,
    // and it must work for a count of 1.
    std::function<QByteArray(int)> valid;
    // The reader's own entry point without the target's checks and round trip: whether it gave a
    // value for the input the target was last given. Empty where the target is the reader.
    std::function<bool(const QByteArray &)> accepted;
};

// The entries for account_token and transcript_cache ignore the input and load from storage, so
// they give a meaningful answer only after the target has run on that input.
QList<Reader> readers()
{
    // Shared by project_document and project_reload, which take the same input and differ only in
    // the target they run.
    const auto document = [](const QByteArray &input) { return ProjectDocument::read(input).ok(); };
    return {
        {"request_line", requestLine, {}},
        {"project_document", projectDocument, document},
        {"template_file", templateFile,
         [](const QByteArray &input) { return Template::read(view(input)).ok(); }},
        {"style_file", styleFile, [](const QByteArray &input) { return StyleFile::decoded(input).ok(); }},
        {"workspace_marker", workspaceMarker,
         [](const QByteArray &input) {
             // Any JSON value would parse; only an object counts as accepted.
             const Result<JSONValue> tree = parseJson(view(input));
             return tree && tree->members();
         }},
        {"analysis_reply", analysisReply,
         [](const QByteArray &input) {
             // Both steps must succeed: the reply has to be read, and then the analysis inside it.
             const QuenloResult<JSONValue> body
                 = GeminiClient::interpret({200, input}, QStringLiteral("Gemini"));
             return body && GeminiClient::parseAnalysis(*body).ok();
         }},
        {"transcription_settings", transcriptionSettings,
         [](const QByteArray &input) { return TranscriptionSettings::Values::decoded(input).has_value(); }},
        {"account_token", accountToken,
         [](const QByteArray &) { return AccountTokenStore::load().has_value(); }},
        {"account_cache", accountCache,
         [](const QByteArray &input) { return AccountCache::decode(input).has_value(); }},
        {"transcription_reply", transcriptionReply,
         [](const QByteArray &input) {
             const QuenloResult<JSONValue::Object> reply = QuenloClient::interpret({200, input});
             return reply && DeepgramResponse::words(*reply).ok();
         }},
        {"download_output", downloadOutput, {}},
        {"project_reload", projectDocument, document},
        {"transcript_cache", transcriptCache,
         [](const QByteArray &) { return TranscriptCache::load(QStringLiteral("entry")).has_value(); }},
    };
}

// A kind of input, made for a reader at a size. The reader is passed because the valid and cut
// kinds are built from its own format; the other two ignore it.
struct Input
{
    const char *kind;
    std::function<QByteArray(const Reader &, qsizetype bytes)> make;
};

// The request line is read only once it ends; every other input is given as it is.
QByteArray asRead(const Reader &reader, QByteArray input)
{
    // The names are C strings, so == would compare pointers. A valid request already ends its line
    // and is left alone; a broken one grows by a byte, which the measured size includes.
    if (qstrcmp(reader.target, "request_line") == 0 && !input.endsWith('\n'))
        input.append('\n');
    return input;
}

const QList<Input> &inputs()
{
    // The cut input is made at twice the size and its first half kept: for 1 MB, the first
    // 1,000,000 of about 2,000,000 bytes. It is thus as long as the valid one yet breaks off
    // midway. The huge string is 15 bytes over the size asked for and ends in an escape with no
    // closing quote, so a reader must go through all of it before it can tell.
    static const QList<Input> kinds {
        {"valid", [](const Reader &reader, qsizetype bytes) { return ofSize(bytes, reader.valid); }},
        {"cut in the middle",
         [](const Reader &reader, qsizetype bytes) { return ofSize(2 * bytes, reader.valid).left(bytes); }},
        {"opening brackets", [](const Reader &, qsizetype bytes) { return QByteArray(bytes, '['); }},
        {"one huge string",
         [](const Reader &, qsizetype bytes) { return "{\"name\":\"" + QByteArray(bytes, 'a') + "\\u00e9"; }},
    };
    return kinds;
}

struct Measured
{
    RunTimes times;
    qsizetype bytes = 0;
    // Empty when the reader has no entry point of its own, which is not the same as false, a
    // refusal; printRow shows "-" for it.
    std::optional<bool> accepted;
    // Seconds, as in `times`; stays 0 without an own entry point, and the last time column then
    // reads 0.00.
    double readerAlone = 0;
};

Measured measure(const Reader &reader, const FuzzTarget &target, const Input &input, qsizetype bytes,
                 int runs)
{
    Measured measured;
    // The input is built once, before the clock starts, so the cost of making it is in no figure.
    const QByteArray data = asRead(reader, input.make(reader, bytes));
    measured.bytes = data.size();
    std::optional<QString> broken;
    // The target runs before the reader alone, because some readers load what the target has
    // stored. `broken` keeps the answer of the last run.
    measured.times = bestAndMedianSeconds(runs, [&] { broken = target.check(data); });
    // A broken promise is printed between the rows and the measuring goes on; the exit status
    // doesn't change.
    if (broken)
        std::printf("  %s, %s: the target's promise broke: %s\n", reader.target, input.kind,
                    qPrintable(*broken));
    if (reader.accepted) {
        bool accepted = false;
        measured.readerAlone = bestAndMedianSeconds(runs, [&] { accepted = reader.accepted(data); }).best;
        measured.accepted = accepted;
    }
    return measured;
}

// Takes exactly the three sizes in the order main measures them: 0.25, 1 and 4 MB.
void printRow(const Reader &reader, const Input &input, const QList<Measured> &sizes)
{
    const Measured &quarter = sizes.at(0);
    const Measured &one = sizes.at(1);
    const Measured &four = sizes.at(2);
    // Dividing by the real size evens out inputs that missed their target size: 4 ms for 500,000
    // bytes is 8 ms per MB. Growth compares two such rates. With 1 ms at 0.25 MB, 16 ms at 4 MB
    // gives 1.0, while a quadratic reader would take 256 ms and give 16.
    const auto perMegabyte
        = [](const Measured &m, double time) { return time * 1e3 / (m.bytes / kMegabyte); };
    // The verdict comes from the 1 MB input alone; the other sizes' answers aren't shown.
    const char *verdict = !one.accepted ? "-" : *one.accepted ? "value" : "refused";
    std::printf("%-22s %-18s %8.2f %8.2f %8.2f %8.2f %8.2f %6.2f %8.2f  %s\n", reader.target, input.kind,
                quarter.times.best * 1e3, one.times.best * 1e3, one.times.median * 1e3, four.times.best * 1e3,
                perMegabyte(one, one.times.best),
                perMegabyte(four, four.times.best) / perMegabyte(quarter, quarter.times.best),
                perMegabyte(one, one.readerAlone), verdict);
}

} // namespace

int main(int argc, char **argv)
{
    // The targets write account, settings and cache files: never into the user's own.
    const std::unique_ptr<QTemporaryDir> home = fixtures::moveIntoOwnHome();
    // Qt picks its platform while the application object is constructed, so this has to come
    // before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    // An optional reader name limits the run to that one. It must match in full; an unknown name
    // prints just the heading.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const int runs = smokeOr(1, 5);
    // The quick run reads a sixteenth of each size: every reader and input still passes through.
    const double scale = smokeOr(1.0 / 16, 1.0);

    std::printf("%-22s %-18s %8s %8s %8s %8s %8s %6s %8s  %s\n", "reader", "input", "0.25 MB", "1 MB",
                "1 MB med", "4 MB", "ms/MB", "growth", "alone/MB", "1 MB read as");
    for (const Reader &reader : readers()) {
        if (!only.isEmpty() && only != QLatin1StringView(reader.target))
            continue;
        // The pointer is used unchecked, so each name in readers() must belong to an existing fuzz
        // target.
        const FuzzTarget &target = *findFuzzTarget(QLatin1StringView(reader.target));
        for (const Input &input : inputs()) {
            QList<Measured> sizes;
            // The order is the one printRow expects. In the quick run 0.25 MB becomes 15,625
            // bytes, though the headings keep the full sizes.
            for (const double megabytes : {0.25, 1.0, 4.0})
                sizes.append(measure(reader, target, input,
                                     static_cast<qsizetype>(megabytes * scale * kMegabyte), runs));
            printRow(reader, input, sizes);
        }
    }
    return 0;
}
