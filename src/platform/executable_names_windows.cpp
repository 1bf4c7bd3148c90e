// SPDX-License-Identifier: MIT
#include "platform/executable_names.h"

QString updaterProgramName()
{
    return QStringLiteral("Ethernet_Update.exe");
}

QString quotedArgument(const QString &argument)
{
    // The started programme splits its command line by the C runtime's rules: in double quotes,
    // backslashes count only before a double quote, where each one is doubled and the quote
    // escaped; the closing quote needs the backslashes before it doubled too.
    QString quoted = QStringLiteral("\"");
    qsizetype backslashes = 0;
    for (const QChar c : argument) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"') {
            quoted += QString(backslashes * 2 + 1, u'\\');
            quoted += c;
        } else {
            quoted += QString(backslashes, u'\\');
            quoted += c;
        }
        backslashes = 0;
    }
    quoted += QString(backslashes * 2, u'\\');
    return quoted + u'"';
}
