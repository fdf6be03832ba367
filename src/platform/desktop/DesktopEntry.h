#pragma once

// Other installed applications, as the desktop knows them: a desktop entry file
// ("<id>.desktop") in the applications folder of the XDG data folders, the user's first. From its
// "[Desktop Entry]" group only what starting the application with a file needs is read: the
// command line (Exec), the icon name (Icon) and the name (Name).
//
// Starting never goes through a shell: the Exec line is split into words by the entry format's
// own quoting, so a file name with spaces, quotes or "$" reaches the application as one argument
// and runs nothing.
//
// Failure: an entry that is missing, unreadable or without a command counts as no application;
// starting reports only whether the process could be started.
//
// Threads: any; each call reads the disk and the environment anew, so an application installed
// or removed shows at the next call.

#include <QString>
#include <QStringList>

#include <optional>

struct DesktopEntry
{
    QString path; // the entry file
    QString name;
    QString icon; // a theme icon name or an absolute file path; empty when the entry has none
    QStringList command; // the Exec line split into words, field codes still in place

    // The entry of the desktop file id (for example "org.example.App.desktop"), else none.
    static std::optional<DesktopEntry> find(const QString &id);

    // The words that start the application with the files: %f, %F, %u and %U take the files,
    // %i the icon, %c the name, %k the entry's path, %% a percent sign; deprecated codes go. The
    // files are appended when the line names none of the file codes.
    QStringList launchWords(const QStringList &files) const;

    // Starts the application with the files, detached from this process.
    bool launch(const QStringList &files) const;

private:
    // One word with its codes replaced, a file code by `file`; sets `tookFiles` when it holds one.
    QString expandedWord(const QString &word, const QString &file, bool &tookFiles) const;
};
