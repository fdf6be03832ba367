// The assistant's permission file, .claude/settings.json: the program's rules in
// permissions.allow, kept current, beside everything the user put there.
#include "model/workspace/CanonicalPath.h"
#include "workspace/WorkspaceLog.h"
#include "workspace/assistant/AssistantFiles.h"
#include "workspace/assistant/ShellWords.h"
#include "workspace/folder/ObjectFiles.h"
#include "workspace/folder/WorkspaceFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The command inside "Bash(<command>:*)", or none for any other text.
std::optional<QString> ruleCommand(const JSONValue &element)
{
    const QString *rule = element.string();
    // Elements that are not strings, and rules of another form, give none; callers then treat them
    // as the user's and keep them.
    if (!rule || !rule->startsWith(QLatin1String("Bash(")) || !rule->endsWith(QLatin1String(":*)")))
        return std::nullopt;
    // "Bash(" takes 5 characters and ":*)" takes 3, hence 8. `Bash(/opt/vistrel cli:*)` has 24, so
    // 16 are taken from position 5: `/opt/vistrel cli`.
    return rule->mid(5, rule->size() - 8);
}

// The program's command line at any location it ever had: the executable's name varies in case.
bool isCommandLineRule(const JSONValue &element)
{
    const std::optional<QString> command = ruleCommand(element);
    // Both tests are needed: the ending alone would claim other programs' `cli` rules, the name
    // alone a user's rule for some other use of the program.
    return command && command->endsWith(QLatin1String(" cli"))
        && command->contains(QLatin1String("vistrel"), Qt::CaseInsensitive);
}

// The Tessaline tool at any location, its path bare or quoted.
bool isLibraryToolRule(const JSONValue &element)
{
    std::optional<QString> command = ruleCommand(element);
    if (!command)
        return false;
    // Drops the closing quote shellWord() may have added, so `"/My Apps/tessaline"` still ends in
    // `/tessaline`. The slash in that test keeps out names that merely end the same way.
    if (command->endsWith(QLatin1Char('"')) || command->endsWith(QLatin1Char('\'')))
        command->chop(1);
    return command->endsWith(QLatin1String("/tessaline"));
}

// The inverse of ruleCommand(); the two must agree on the form, or old rules would go unrecognised
// and pile up.
QString rule(const QString &command)
{
    return QStringLiteral("Bash(") + command + QStringLiteral(":*)");
}

JSONValue::Array allowedRules(const JSONValue::Object &settings, const QString &executable,
                              const std::optional<QString> &libraryTool)
{
    const JSONValue allow = JSONValue(settings)[QStringLiteral("permissions")][QStringLiteral("allow")];
    JSONValue::Array rules;
    // A missing list, or a value that is not an array, counts as empty. The user's elements keep
    // their order: A, old program rule, B becomes A, B, new rule.
    for (const JSONValue &element : allow.elements() ? *allow.elements() : JSONValue::Array()) {
        if (!isCommandLineRule(element) && !isLibraryToolRule(element))
            rules.append(element);
    }
    rules.append(rule(Workspace::invocation(executable)));
    // Without a tool, its earlier rule has been filtered out above and is not replaced.
    if (libraryTool)
        rules.append(rule(Workspace::shellWord(*libraryTool)));
    return rules;
}

} // namespace

namespace Workspace {

Result<void> syncSettings(const QUrl &workspace, const QString &executable,
                          const std::optional<QString> &libraryTool)
{
    const QDir folder(localPath(workspace));
    const QString path = folder.filePath(assistantSettingsPath);
    if (Result<void> made = makeFolder(QFileInfo(path).path()); !made)
        return made;
    JSONValue::Object settings;
    if (occupied(path)) {
        std::optional<JSONValue::Object> read = readObjectFile(path);
        // Reported as success with a warning, so one unreadable file does not make the whole sync
        // fail.
        if (!read) {
            qCWarning(lcWorkspace,
                      "Assistant settings left as they are: %s does not hold a readable JSON object",
                      qUtf8Printable(path));
            return {};
        }
        settings = std::move(*read);
    }
    const JSONValue kept = settings.value(QStringLiteral("permissions"));
    JSONValue::Object permissions = kept.members() ? *kept.members() : JSONValue::Object();
    // Replaces this one key, leaving the others under permissions alone.
    permissions.insert(QStringLiteral("allow"), allowedRules(settings, executable, libraryTool));
    settings.insert(QStringLiteral("permissions"), permissions);
    return writeWhenChanged(path, objectFileText(settings));
}

} // namespace Workspace
