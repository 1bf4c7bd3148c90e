// SPDX-License-Identifier: MIT
#include "platform/executable_names.h"

QString updaterProgramName()
{
    return QStringLiteral("Ethernet_Update");
}

QString quotedArgument(const QString &argument)
{
    // The launcher splits its parameter text as QProcess::splitCommand does: blanks inside
    // double quotes stay, and three double quotes in a row stand for one.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"')
            quoted += QStringLiteral("\"\"\"");
        else
            quoted += c;
    }
    return quoted + u'"';
}
