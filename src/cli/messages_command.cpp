// SPDX-License-Identifier: MIT
#include "cli/commands.h"

#include "common/file_io.h"
#include "common/problem_texts.h"
#include "messages/messages.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// The catalogue in language-file form; the pilcrows keep every blank of every text.
QByteArray catalogueAsLanguageFile(const Messages &messages)
{
    QByteArray text;
    text.reserve(messages.size() * 48);
    for (int number = 0; number < messages.size(); ++number)
        text += u"STR%1 = \u00B6%2\u00B6\n"_s.arg(number).arg(messages[number]).toUtf8();
    return text;
}

} // namespace

int Cli::messagesCommand(const Workspace &workspace, const QStringList &arguments, CliOutput &output)
{
    if (arguments.size() > 1)
        return usageError(output, u"messages takes at most one language name"_s);
    const QString language = arguments.isEmpty() ? u"English"_s : arguments.constFirst();
    if (!QFileInfo(workspace.Exe_Dir).isDir())
        return failure(output, u"%1: the workspace folder does not exist"_s.arg(workspace.Exe_Dir));
    // A language asked for by name must have its file; only English, whose texts are built in,
    // may go without one: that is how a template for a new translation is made.
    if (language != u"English"_s) {
        if (!isLanguageName(language))
            return failure(output, u"\"%1\" is not a language name: it must name a file in %2"_s.arg(
                                       language, workspace.Language_Dir));
        const QString path = languageFilePath(workspace.Language_Dir, language);
        if (!fileOrLinkExists(path))
            return failure(output, Problem::notFound(path));
    }
    Messages messages;
    const LoadLanguageResult loaded = Load_Language(messages, workspace.Language_Dir, language);
    output.out = catalogueAsLanguageFile(messages);
    if (!loaded.file.ok())
        return failure(output, u"language \"%1\": "_s.arg(language) + loaded.file.error
                                   + u"; the built-in English texts are printed"_s);
    return ExitOk;
}
