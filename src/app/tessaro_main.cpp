// SPDX-License-Identifier: MIT
// The configurator: builds the services and the main window, then runs the event loop.
#include "app/main_window.h"
#include "platform/curl_http_getter.h"
#include "platform/icmp_echo_client.h"
#include "platform/system_services.h"
#include "project/version_check.h"
#include "project/app_state.h"
#include "widgets/dialog_frame.h"
#include "widgets/message_box_prompter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessaro"));

    AppState state;
    MessageBoxPrompter prompter;
    SystemLauncher launcher;
    IcmpEchoClient echo;
    DesktopUrlOpener urlOpener;
    CurlHttpGetter httpGetter;
    HttpVersionService versionService(httpGetter);
    SystemClock clock;
    TFTessaroneFirmWare window(state, QCoreApplication::applicationDirPath(),
                               {prompter, launcher, echo, urlOpener, versionService, clock});
    prompter.setFallbackParent(&window);

    centreOnScreen(&window);
    window.show();
    return QApplication::exec();
}
