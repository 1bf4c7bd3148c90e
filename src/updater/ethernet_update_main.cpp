// SPDX-License-Identifier: MIT
// Ethernet_Update: writes the device as the job beside this programme (or the job given as the
// one argument) describes. Exit status 0 after success, 1 after a failure, 2 for a wrong call.
#include "updater/updater_window.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].startsWith(u'-'))) {
        std::fputs("Usage: Ethernet_Update [JOB_FILE]\n"
                   "Writes the device as the update job describes; without JOB_FILE the job is\n"
                   "Ethernet_Update.xml beside this programme.\n",
                   stderr);
        return 2;
    }
    const QString jobPath = arguments.isEmpty()
                                ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Ethernet_Update.xml"))
                                : arguments[0];
    // Nobody can press Close on a screen that does not exist: end at once after a failure there.
    const QString platform = QGuiApplication::platformName();
    const bool visible = platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
    constexpr int CloseAfterSuccessMs = 2000;
    UpdaterWindow window(jobPath, visible ? CloseAfterSuccessMs : 0, visible);
    QObject::connect(&window, &UpdaterWindow::done, &application, [](int code) { QCoreApplication::exit(code); });
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();
    window.start();
    return QApplication::exec();
}
