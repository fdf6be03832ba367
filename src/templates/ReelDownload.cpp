/*
 * Fetches a reel with yt-dlp and works out from the child's output which file arrived and what is
 * known about it. The coroutine checks the link, looks for the tools, empties the folder, runs the
 * child and hands the output to a plain function that starts no process. Emptying must come before
 * the run, because when the printed path is unusable the first suitable file in the folder is
 * taken as the reel. Nothing is remembered between calls, and failures travel back as values.
 */
#include "ReelDownloader.h"
#include "model/Try.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <cmath>

namespace ReelDownloader {

namespace {

// yt-dlp's choice of streams, first that exists: H.264 with AAC, H.264 alone, any pair, any file.
const QString kFormat = QStringLiteral("bv*[vcodec^=avc1]+ba[acodec^=mp4a]/b[vcodec^=avc1]/bv*+ba/b");
const QString kLoginHint
    = QStringLiteral("\nThe post may need a login: in Settings › AI, let yt-dlp use a browser's cookies.");
// The longest duration taken from yt-dlp's word; anything longer is measured from the file.
constexpr double kLongestDuration = 1e9;

// Tries the names one after another, so a later one is searched for only when those before it were
// not found.
QCoro::Task<std::optional<QString>> findDownloader()
{
    for (const QString &name :
         {QStringLiteral("yt-dlp"), QStringLiteral("yt-dlc"), QStringLiteral("youtube-dl")})
        if (std::optional<QString> path = co_await locateInBackground(name))
            co_return path;
    co_return std::nullopt;
}

// What cannot be removed is passed over: yt-dlp writes new names beside it.
Result<void> emptyFolder(const QString &folder)
{
    removeFolder(folder);
    // This also succeeds when the folder is still there because something in it could not be
    // removed, so the only failure is a folder that cannot be made.
    if (!QDir(folder).mkpath(QStringLiteral(".")))
        return Error {QStringLiteral("The folder %1 could not be created.").arg(folder)};
    return {};
}

QStringList argumentsFor(const QString &link, const QString &folder, const std::optional<QString> &ffmpeg,
                         const QString &cookiesBrowser)
{
    QStringList arguments {QStringLiteral("--no-playlist"),
                           QStringLiteral("--no-warnings"),
                           QStringLiteral("--no-progress"),
                           QStringLiteral("--no-mtime"),
                           QStringLiteral("-f"),
                           kFormat,
                           QStringLiteral("--merge-output-format"),
                           QStringLiteral("mp4"),
                           QStringLiteral("--print-json"),
                           QStringLiteral("-o"),
                           QDir(folder).filePath(QStringLiteral("reel.%(ext)s"))};
    // The option gets the folder that holds ffmpeg, not the program's own path. Without ffmpeg it
    // is left out and the run goes ahead all the same.
    if (ffmpeg)
        arguments << QStringLiteral("--ffmpeg-location") << QFileInfo(*ffmpeg).path();
    if (!cookiesBrowser.isEmpty())
        arguments << QStringLiteral("--cookies-from-browser") << cookiesBrowser;
    // The link goes last and without its outer white space. The caller has already checked that it
    // starts with an http or https scheme, so it cannot be read as an option.
    return arguments << link.trimmed();
}

QStringList nonEmptyLines(const QString &text)
{
    return text.split(u'\n', Qt::SkipEmptyParts);
}

Error fetchFailure(const Output &output, const QString &cookiesBrowser)
{
    const QString errors = QString::fromUtf8(output.standardError).trimmed();
    QString detail = errors;
    const QStringList lines = nonEmptyLines(errors);
    // Searches from the end, so the last line with "ERROR" wins over earlier ones; with no such
    // line the whole error text is shown.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (line->contains(QStringLiteral("ERROR"))) {
            detail = *line;
            break;
        }
    const QString prefix = QStringLiteral("yt-dlp could not fetch the reel: ");
    if (detail.isEmpty())
        return {prefix + QStringLiteral("exit ") + QString::number(output.status)};
    // "log" is meant broadly and matches "login", "log in" and "logged" alike. The hint is added
    // only when no browser was set, since it would otherwise suggest what was already done.
    const bool needsLogin = detail.toLower().contains(QStringLiteral("log"))
        || detail.contains(QStringLiteral("empty media")) || detail.contains(QStringLiteral("cookies"));
    return {prefix + detail + (needsLogin && cookiesBrowser.isEmpty() ? kLoginHint : QString())};
}

// Parses each line by itself and silently skips those that are not JSON, so other text on standard
// output does no harm.
QList<JSONValue> printedValues(const QByteArray &standardOutput)
{
    QList<JSONValue> values;
    for (const QString &line : nonEmptyLines(QString::fromUtf8(standardOutput)))
        if (Result<JSONValue> value = JSONValue::parse(line.toStdString()))
            values.append(value.value());
    return values;
}

// The first object with a "title" key wins. An empty object stands in when there is none, so the
// later lookups find nothing and a run without readable information can still yield its file.
JSONValue informationIn(const QList<JSONValue> &values)
{
    for (const JSONValue &value : values)
        if (value.members() && value.members()->contains(QStringLiteral("title")))
            return value;
    return JSONValue::Object {};
}

// Asks the first entry of "requested_downloads", then "filepath", then "_filename"; a value that
// is not a string is passed over like a missing one. The path is only a candidate until it has
// been checked against the folder.
std::optional<QString> printedPath(const JSONValue &info)
{
    if (const JSONValue::Array *downloads = info[QStringLiteral("requested_downloads")].elements();
        downloads && !downloads->isEmpty())
        if (const QString *path = downloads->first()[QStringLiteral("filepath")].string())
            return *path;
    for (const QString &key : {QStringLiteral("filepath"), QStringLiteral("_filename")})
        if (const QString *path = info[key].string())
            return *path;
    return std::nullopt;
}

// A file directly inside `folder`: the downloader later moves and deletes what it names, so a path
// yt-dlp prints elsewhere (a user's own output template) must not reach one of the user's files.
bool isFileInside(const QString &path, const QString &folder)
{
    const QFileInfo file(path);
    // Compares the resolved parent folder with the resolved target, so a link higher up in the
    // path does not matter, while a file in a subfolder is refused.
    return file.isFile() && !file.isSymLink()
        && file.canonicalPath() == QFileInfo(folder).canonicalFilePath();
}

std::optional<QString> fetchedFile(const JSONValue &info, const QString &folder)
{
    // Without a printed path the guess is "reel.mp4", the name that the output pattern and the
    // merge format give.
    const QString candidate = printedPath(info).value_or(QDir(folder).filePath(QStringLiteral("reel.mp4")));
    if (isFileInside(candidate, folder))
        return QFileInfo(candidate).absoluteFilePath();
    // Sorting by name makes the choice repeatable when several files are there. Files ending in
    // "json" or "part" are passed over, as they hold information or an unfinished download.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries)
        if (entry.suffix() != QStringLiteral("json") && entry.suffix() != QStringLiteral("part")
            && isFileInside(entry.filePath(), folder))
            return entry.absoluteFilePath();
    return std::nullopt;
}

// Takes the duration as a number or as text such as "12.5".
std::optional<double> statedDuration(const JSONValue &info)
{
    const JSONValue &value = info[QStringLiteral("duration")];
    std::optional<double> seconds;
    if (const double *number = value.number())
        seconds = *number;
    else if (const QString *text = value.string()) {
        bool ok = false;
        const double parsed = text->trimmed().toDouble(&ok);
        if (ok)
            seconds = parsed;
    }
    // Zero, negative, infinite and NaN values count as absent, which makes the caller measure the
    // file instead.
    if (seconds && std::isfinite(*seconds) && *seconds > 0 && *seconds <= kLongestDuration)
        return seconds;
    return std::nullopt;
}

std::optional<QString> stringIn(const JSONValue &info, const QString &key)
{
    if (const QString *text = info[key].string())
        return *text;
    return std::nullopt;
}

} // namespace

bool looksLikeURL(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == QStringLiteral("http") || scheme == QStringLiteral("https"))
        && url.host().contains(u'.');
}

QCoro::Task<Result<Download>> download(QString link, QString folder, QString cookiesBrowser, Log log,
                                       ChildGroups children, std::stop_token stop)
{
    if (!looksLikeURL(link))
        co_return Error {link + QStringLiteral(" is not a link.")};
    // Looked up before the folder is emptied, so a missing yt-dlp leaves the earlier contents in
    // place.
    const std::optional<QString> downloader = co_await findDownloader();
    if (!downloader)
        co_return Error {QStringLiteral("yt-dlp is not installed. Install it with `sudo apt install yt-dlp` "
                                        "(and ffmpeg) and try again.")};
    CO_TRY(emptyFolder(folder));
    const std::optional<QString> ffmpeg = co_await locateInBackground(QStringLiteral("ffmpeg"));
    log(QStringLiteral("Fetching with ") + *downloader);
    CO_TRY_LET(const Output output,
               co_await run(*downloader, argumentsFor(link, folder, ffmpeg, cookiesBrowser),
                            std::move(children), stop));
    // A cancelled run or a failed launch has already returned above, so only the output of a child
    // that ended by itself is read here.
    CO_TRY_LET(Download fetched, downloaded(output, folder, cookiesBrowser));
    if (!fetched.duration)
        fetched.duration = co_await length(fetched.file);
    co_return fetched;
}

void removeFolder(const QString &folder)
{
    // QDir removes the links inside a folder without following them, but lists the folder a link
    // in the folder's own place points at.
    if (QFileInfo(folder).isSymLink())
        QFile::remove(folder);
    else
        QDir(folder).removeRecursively();
}

Result<Download> downloaded(const Output &output, const QString &folder, const QString &cookiesBrowser)
{
    // A non-zero status fails the download even if a file was left in the folder.
    if (output.status != 0)
        return fetchFailure(output, cookiesBrowser);
    Download fetched;
    fetched.info = informationIn(printedValues(output.standardOutput));
    const std::optional<QString> file = fetchedFile(fetched.info, folder);
    if (!file)
        return Error {QStringLiteral("yt-dlp finished but left no file in %1.").arg(folder)};
    fetched.file = *file;
    fetched.title = stringIn(fetched.info, QStringLiteral("title"));
    fetched.uploader = stringIn(fetched.info, QStringLiteral("uploader"));
    fetched.duration = statedDuration(fetched.info);
    return fetched;
}

} // namespace ReelDownloader
