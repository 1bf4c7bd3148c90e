// SPDX-License-Identifier: MIT
// The configurator: builds the services and the main window, then runs the event loop.
#include "app/main_window.h"
#include "platform/curl_http_getter.h"
#include "platform/icmp_echo_client.h"
#include "platform/system_services.h"
#include "project/app_state.h"
#include "project/identity.h"
#include "project/version_check.h"
#include "project/workspace_choice.h"
#include "widgets/dialog_frame.h"
#include "widgets/message_box_prompter.h"

#include <QApplication>
#include <QIcon>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[])
{
    // Answered before any window exists, so that it works without a display.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs(qPrintable(Identity::VersionText + u'\n'), stdout);
            return 0;
        }
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));
    // The installed menu entry and icon, so that the desktop groups the windows under them.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.talvex.Tessaro"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("com.talvex.Tessaro")));

    // Beside the executable as ever, unless that folder is not the user's: then the user's own,
    // seeded from the installed defaults (a failure shows later as missing folders or files).
    const QString exeDir = QCoreApplication::applicationDirPath();
    const WorkspaceChoice choice = chooseWorkspace(
        {exeDir, QString(), QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)});
    if (choice.kind == WorkspaceKind::PerUser)
        static_cast<void>(seedWorkspace(choice.workspace, installedDefaultsDir(exeDir)));

    AppState state;
    MessageBoxPrompter prompter;
    SystemLauncher launcher;
    IcmpEchoClient echo;
    DesktopUrlOpener urlOpener;
    CurlHttpGetter httpGetter;
    HttpVersionService versionService(httpGetter);
    SystemClock clock;
    TFTessaroneFirmWare window(state, choice.workspace,
                               {prompter, launcher, echo, urlOpener, versionService, clock});
    prompter.setFallbackParent(&window);

    centreOnScreen(&window);
    window.show();
    return QApplication::exec();
}
