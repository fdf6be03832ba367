/*
 * Finds a desktop entry, reads its keys and turns its command line into an argument list that can
 * be started directly. Text passes through two layers in a fixed order: the escapes of the value
 * are undone first, then the quoting splits it into words. Field codes stay in the stored words
 * and are replaced only at launch, once the files are known, so one entry can be launched
 * repeatedly with different files.
 */
#include "platform/desktop/DesktopEntry.h"

#include "platform/files/RegularFile.h"

#include <QHash>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Far more than any entry a desktop installs.
constexpr qint64 kMaxEntryBytes = 1024 * 1024;

// The string escapes of entry values: \s, \n, \t, \r and \\.
QString unescaped(const QString &value)
{
    QString text;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            text += c;
            continue;
        }
        const QChar next = value[++i];
        // The two strings run in parallel: `n` is at position 1 here, and position 1 of the other
        // holds the newline.
        const qsizetype known = QStringView(u"sntr\\").indexOf(next);
        if (known >= 0)
            text += QStringView(u" \n\t\r\\")[known];
        else
            text += QLatin1Char('\\') + next; // the Exec line's quoting reads it
    }
    return text;
}

// Words separated by spaces; a double-quoted word keeps its spaces, and inside it a backslash
// makes the next character literal.
QStringList splitCommand(const QString &line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted && c == QLatin1Char('\\') && i + 1 < line.size()) {
            word += line[++i];
        } else if (c == QLatin1Char('"')) {
            // A quote switches the mode without ending the word, so `a"b c"d` gives the single
            // word `ab cd`. Marking the word as begun lets `""` count as an empty argument.
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word has no separator after it; an unclosed quote also ends here, with the text
    // gathered so far.
    if (inWord)
        words.append(word);
    return words;
}

// The keys of the "[Desktop Entry]" group, localized variants left out.
QHash<QString, QString> entryKeys(const QString &text)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other group header switches reading off, so the Exec of an additional action
            // does not mix with the main one.
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A position of -1 means no equals sign and 0 means an empty key; neither line is an
        // entry.
        if (!inGroup || line.startsWith(QLatin1Char('#')) || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of duplicate keys wins. `Name[de]` is a different key from `Name`, so it
        // cannot replace it.
        if (!keys.contains(key))
            keys.insert(key, line.mid(equals + 1).trimmed());
    }
    return keys;
}

bool isFileCode(QChar code)
{
    return code == QLatin1Char('f') || code == QLatin1Char('F') || code == QLatin1Char('u')
        || code == QLatin1Char('U');
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::find(const QString &id)
{
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    if (path.isEmpty())
        return std::nullopt;
    const std::optional<QByteArray> bytes = RegularFile::read(path, kMaxEntryBytes);
    if (!bytes)
        return std::nullopt;
    const QHash<QString, QString> keys = entryKeys(QString::fromUtf8(*bytes));
    // Unescaping must come before splitting: `"\\$5"` in the file becomes `"\$5"`, which the
    // quoting rules then read as `$5`.
    DesktopEntry entry {path, unescaped(keys.value(QStringLiteral("Name"))),
                        unescaped(keys.value(QStringLiteral("Icon"))),
                        splitCommand(unescaped(keys.value(QStringLiteral("Exec"))))};
    if (entry.command.isEmpty())
        return std::nullopt;
    return entry;
}

QStringList DesktopEntry::launchWords(const QStringList &files) const
{
    QStringList words;
    bool tookFiles = false;
    for (const QString &word : command) {
        // Only a code that is a whole word can grow into several arguments, one for each file.
        if (word == QLatin1String("%F") || word == QLatin1String("%U")) {
            words += files;
            tookFiles = true;
        } else if (word == QLatin1String("%i")) {
            if (!icon.isEmpty())
                words += {QStringLiteral("--icon"), icon};
        } else if (const QString expanded = expandedWord(word, files.value(0), tookFiles);
                   !expanded.isEmpty() || word.isEmpty()) {
            // A word whose codes expand to nothing is dropped, such as `%f` without files, while a
            // word that was already empty in the command stays as an empty argument. `%f` and `%u`
            // receive the first file only.
            words.append(expanded);
        }
    }
    if (!tookFiles)
        words += files;
    return words;
}

QString DesktopEntry::expandedWord(const QString &word, const QString &file, bool &tookFiles) const
{
    QString expanded;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (word[i] != QLatin1Char('%') || i + 1 == word.size()) {
            expanded += word[i];
            continue;
        }
        // The code character is consumed together with its percent sign, so `%%f` yields the
        // literal text `%f`. Inserted text is not scanned again, so a percent sign in a file name
        // survives. Unlisted codes add nothing.
        const QChar code = word[++i];
        if (isFileCode(code)) {
            expanded += file;
            tookFiles = true;
        } else if (code == QLatin1Char('c')) {
            expanded += name;
        } else if (code == QLatin1Char('k')) {
            expanded += path;
        } else if (code == QLatin1Char('%')) {
            expanded += QLatin1Char('%');
        }
    }
    return expanded;
}

bool DesktopEntry::launch(const QStringList &files) const
{
    const QStringList words = launchWords(files);
    // A command made up only of codes, such as `%f` with no files, can leave no program to start.
    if (words.isEmpty())
        return false;
    return QProcess::startDetached(words.first(), words.mid(1));
}
