// SPDX-License-Identifier: MIT
#include "platform/process_state.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <signal.h>

bool processRunning(qint64 pid)
{
    if (::kill(pid_t(pid), 0) != 0)
        return false;
    // A zombie still answers kill(); its state letter in /proc tells it apart.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype afterName = line.lastIndexOf(')');
    return afterName < 0 || line.mid(afterName + 2, 1) != "Z";
}
