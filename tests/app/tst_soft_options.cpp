// SPDX-License-Identifier: MIT
// The options dialog and the about box, shown from the main window over a workspace folder.
#include "app/about_dialog.h"
#include "app/main_window.h"
#include "app/soft_options_dialog.h"
#include "platform/curl_http_getter.h"
#include "project/version_check.h"
#include "project/app_state.h"
#include "support/loopback_server.h"
#include "support/test_doubles.h"
#include "widgets/clickable_label.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Holds one recorded or fixed double for each service the main window asks for, plus the AppState
// it works on. Members are destroyed in reverse order, so the window goes before the doubles and
// state it holds references to.
struct Configurator {
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    ScriptedEchoClient echo;
    RecordingUrlOpener urlOpener;
    FixedVersionService versionService;
    FixedClock clock;
    AppState state;
    // Declared after every service and the state, so it is built after them and destroyed before
    // them.
    std::unique_ptr<TFTessaroneFirmWare> window;
    // Found by object name once the window exists. It stays null if the window has no child called
    // FSoftOptions, and every test that uses it would then fail.
    TFSoftOptions *options = nullptr;

    explicit Configurator(const QString &exeDir)
    {
        window = std::make_unique<TFTessaroneFirmWare>(
            state, exeDir, TFTessaroneFirmWare::Services{prompter, launcher, echo, urlOpener, versionService, clock});
        window->show();
        options = window->findChild<TFSoftOptions *>(u"FSoftOptions"_s);
        // Lets the events queued by show() run before a test starts checking widgets.
        QCoreApplication::processEvents();
    }
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates any missing parent folders first, so a path like LANGUAGE/Italiano.lng works in a
    // fresh temporary folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // QVERIFY in a void helper records the failure and returns only from this helper. The calling
    // test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs action on the options dialog once Btn_Opz has shown it; the action closes it.
void onOptions(Configurator &app, const std::function<void(TFSoftOptions *)> &action)
{
    // Queued before the click, so it runs inside the event loop that the click starts while the
    // dialog is showing. The comparison checks that the dialog is the active modal widget. If the
    // action left the dialog open, the click would not return.
    QTimer::singleShot(0, [&app, action] {
        QCOMPARE(QApplication::activeModalWidget(), app.options);
        action(app.options);
    });
    app.window->Btn_Opz->click();
}

QStringList visibleSlots(const TFSoftOptions *dialog)
{
    // Gathers, in slot order, the texts of the L_L labels that are visible. Slots hidden on a
    // part-filled page are left out.
    QStringList names;
    for (size_t k = 0; k < dialog->L_L.size(); ++k) {
        if (dialog->L_L[k]->isVisible())
            names.append(dialog->L_L[k]->text());
    }
    return names;
}

} // namespace

class TestSoftOptions : public QObject
{
    Q_OBJECT
private slots:
    void languagePages_data();
    void languagePages();
    void languageChosenThenCancelledStaysLive();
    void optionsWrittenOnOk_data();
    void optionsWrittenOnOk();
    void checkButtonShowsTheAnswer();
    void versionServiceOnLoopbackShowsBothLinks();
    void aboutBoxShowsItsTexts();
};

void TestSoftOptions::languagePages_data()
{
    // Each row gives the .lng files to create, the names expected on the first page, the page
    // label and the names on the second page.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("page1");
    QTest::addColumn<QString>("label1");
    QTest::addColumn<QStringList>("page2"); // empty: one page only
    // With no files there are zero pages, but the label still counts from page 1.
    QTest::newRow("none") << QStringList() << QStringList() << u"Page 1 / 0"_s << QStringList();
    // Names drop their ".lng" and are sorted without regard to case: Deutsch, English, italiano.
    QTest::newRow("case ignored in the order")
        << QStringList{u"italiano.lng"_s, u"English.lng"_s, u"Deutsch.lng"_s}
        << QStringList{u"Deutsch"_s, u"English"_s, u"italiano"_s} << u"Page 1 / 1"_s << QStringList();
    const QStringList six{u"A.lng"_s, u"B.lng"_s, u"C.lng"_s, u"D.lng"_s, u"E.lng"_s, u"F.lng"_s};
    const QStringList sixNames{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s};
    QTest::newRow("six, one full page") << six << sixNames << u"Page 1 / 1"_s << QStringList();
    // Six slots fill a page. The seventh file, g, is alone on page 2, so the label reads "Page 1 /
    // 2".
    QTest::newRow("seven, two pages") << QStringList(six) + QStringList{u"g.lng"_s} << sixNames << u"Page 1 / 2"_s
                                      << QStringList{u"g"_s};
}

void TestSoftOptions::languagePages()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, page1);
    QFETCH(QString, label1);
    QFETCH(QStringList, page2);
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    // Only the files of the row: no other language, a folder and a flag are not listed.
    QDir languageDir(app.state.workspace.Language_Dir);
    // Clears any .lng file already in the language folder, so only the row's files can be listed.
    for (const QString &old : languageDir.entryList({u"*.lng"_s}, QDir::Files))
        QVERIFY(languageDir.remove(old));
    // A folder and a file whose names don't end in ".lng" as a plain file must not show up as
    // languages.
    QVERIFY(languageDir.mkpath(u"Folder.lng"_s));
    for (const QString &file : files)
        writeFile(languageDir.filePath(file), "STR0 = x\r\n");
    writeFile(languageDir.filePath(u"A.bmp"_s), "not a picture");

    TFSoftOptions *dialog = app.options;
    dialog->open();
    QCOMPARE(dialog->PC_Options->currentWidget(), dialog->TS_Language);
    QCOMPARE(visibleSlots(dialog), page1);
    QCOMPARE(dialog->L_Page_Lang->text(), label1);
    QVERIFY(!dialog->Btn_Prev->isVisible());
    // Next is shown when a second page exists, and also in the empty row. In the empty row, zero
    // pages means the first page is never the last.
    QCOMPARE(dialog->Btn_Next->isVisible(), !page2.isEmpty() || files.isEmpty());
    dialog->Btn_Next->click();
    if (!page2.isEmpty()) {
        QCOMPARE(visibleSlots(dialog), page2);
        QCOMPARE(dialog->L_Page_Lang->text(), u"Page 2 / 2"_s);
        QVERIFY(dialog->Btn_Prev->isVisible());
        QVERIFY(!dialog->Btn_Next->isVisible());
        dialog->Btn_Prev->click();
    }
    // For one-page rows, Next left the page at 1. For the two-page row, Prev brought it back.
    QCOMPARE(dialog->Show_Page, 1); // Next on the last page stays
    QCOMPARE(visibleSlots(dialog), page1);
    dialog->reject();
}

void TestSoftOptions::languageChosenThenCancelledStaysLive()
{
    QTemporaryDir exeDir;
    // A language file with only three keys. The test then checks how those keys reach the main
    // window and the dialog title.
    writeFile(exeDir.filePath(u"LANGUAGE/Italiano.lng"_s),
              "STR0 = Inizio\r\nSTR300 = Opzioni Software\r\nSTR312 = OK\r\n");
    Configurator app(exeDir.path());
    const QString settingsFile = app.state.workspace.settingsFile();
    // Snapshot of the settings file, so the test can prove that Cancel writes nothing.
    const QByteArray savedBefore = readFile(settingsFile);

    onOptions(app, [&app](TFSoftOptions *dialog) {
        const qsizetype slot = dialog->SL_Languages.indexOf(u"Italiano.lng"_s);
        // The slot must be on the first page, because LangClick takes a slot index from 0 to 5.
        QVERIFY(slot >= 0 && slot < 6);
        app.prompter.answerYes = false;
        dialog->LangClick(int(slot));
        // Answering No to the question leaves every text as it was.
        QCOMPARE(app.window->L_Begin->text(), u"Begin"_s); // No changes nothing
        app.prompter.answerYes = true;
        dialog->LangClick(int(slot));
        QCOMPARE(app.prompter.questions.last(),
                 u"Do you want to change the Language from English to Italiano?"_s);
        QCOMPARE(dialog->Language_In_Use, u"Italiano"_s);
        QCOMPARE(dialog->L_Sel_Lang->text(), u"Selected Language : Italiano"_s);
        // The title comes from STR300 of the chosen file.
        QCOMPARE(dialog->windowTitle(), u"Opzioni Software"_s);
        dialog->Btn_Cancel->click();
    });
    // Every window speaks the new language, but the setting and its file are unchanged.
    QCOMPARE(app.window->L_Begin->text(), u"Inizio"_s);
    QCOMPARE(app.state.settings.Language_Name, u"English"_s);
    QCOMPARE(readFile(settingsFile), savedBefore);

    onOptions(app, [](TFSoftOptions *dialog) {
        // Showing the dialog again resets the selection label from the saved setting.
        QCOMPARE(dialog->L_Sel_Lang->text(), u"Selected Language : English"_s); // the setting again
        // answerYes is still true from the first showing, so this choice is applied without a No.
        dialog->LangClick(int(dialog->SL_Languages.indexOf(u"Italiano.lng"_s)));
        dialog->Btn_OK->click();
    });
    QCOMPARE(app.state.settings.Language_Name, u"Italiano"_s);
    // OK both stores the language name and writes it to the settings file.
    QVERIFY(readFile(settingsFile).contains("<language>Italiano</language>"));
}

void TestSoftOptions::optionsWrittenOnOk_data()
{
    // Each row gives the wanted ticks and the expected enabled state of the update box and the
    // check button.
    QTest::addColumn<bool>("internet");
    QTest::addColumn<bool>("update");
    QTest::addColumn<bool>("updateEnabled"); // CB_Update
    QTest::addColumn<bool>("checkEnabled");  // Btn_Check_Update
    QTest::newRow("both on") << true << true << true << true;
    QTest::newRow("internet only") << true << false << true << false;
    // The update box keeps its tick after internet is turned off, but it is disabled.
    QTest::newRow("update ticked without internet") << false << true << false << false;
    QTest::newRow("both off") << false << false << false << false;
}

void TestSoftOptions::optionsWrittenOnOk()
{
    QFETCH(bool, internet);
    QFETCH(bool, update);
    QFETCH(bool, updateEnabled);
    QFETCH(bool, checkEnabled);
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    // The update timer does not run until the settings allow it.
    QVERIFY(!app.window->Timer_Update->isActive());
    onOptions(app, [&](TFSoftOptions *dialog) {
        QVERIFY(!dialog->CB_Update->isEnabled()); // internet off by default
        QVERIFY(!dialog->Btn_Check_Update->isEnabled());
        // Clicked in this order, the enabling rule applies after each click.
        if (update) {
            dialog->CB_En_Con->click();
            dialog->CB_Update->click();
            if (!internet)
                dialog->CB_En_Con->click(); // disabling keeps the tick
        } else if (internet) {
            dialog->CB_En_Con->click();
        }
        QCOMPARE(dialog->CB_Update->isChecked(), update);
        QCOMPARE(dialog->CB_Update->isEnabled(), updateEnabled);
        QCOMPARE(dialog->Btn_Check_Update->isEnabled(), checkEnabled);
        // The jump-table box starts unticked, so one click turns Enable_Jump_Field_Tables on.
        // Double_Click_Auto_Size is never touched and stays false.
        dialog->CB_Soft_Set_Jump_Table->click();
        dialog->Btn_OK->click();
    });
    QCOMPARE(app.state.settings.Enable_Internet, internet);
    QCOMPARE(app.state.settings.Enable_Update, update);
    QVERIFY(app.state.settings.Enable_Jump_Field_Tables);
    QVERIFY(!app.state.settings.Double_Click_Auto_Size);
    // The timer is started only when both internet and update end up on.
    QCOMPARE(app.window->Timer_Update->isActive(), internet && update);
    const QByteArray saved = readFile(app.state.workspace.settingsFile());
    // On failure, the whole saved file is printed to help find the mismatch.
    QVERIFY2(saved.contains(update ? "<enable_update>1</enable_update>" : "<enable_update>0</enable_update>"),
             saved.constData());

    // The next showing starts from the settings.
    onOptions(app, [&](TFSoftOptions *dialog) {
        QCOMPARE(dialog->CB_En_Con->isChecked(), internet);
        QCOMPARE(dialog->CB_Update->isChecked(), update);
        QCOMPARE(dialog->CB_Update->isEnabled(), updateEnabled);
        QVERIFY(dialog->CB_Soft_Set_Jump_Table->isChecked());
        dialog->Btn_Cancel->click();
    });
}

void TestSoftOptions::checkButtonShowsTheAnswer()
{
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    TFSoftOptions *dialog = app.options;
    dialog->open();
    QVERIFY(!dialog->LL_Check_Update->isVisible());
    dialog->CB_En_Con->click();
    dialog->CB_Update->click();
    // The label lives on the connection tab. isVisible() is true only when that tab is the current
    // one.
    dialog->PC_Options->setCurrentWidget(dialog->TS_Con_Options);

    dialog->Btn_Check_Update->click();
    // The answer arrives after the click returns, so the test waits for it.
    QTRY_VERIFY(dialog->LL_Check_Update->isVisible());
    QCOMPARE(dialog->LL_Check_Update->text(), u"No Update Available"_s);
    // The "no update" answer is plain text. The "newer" answer carries a link that is handled
    // through linkActivated.
    QCOMPARE(dialog->LL_Check_Update->textFormat(), Qt::PlainText);

    app.versionService.newer = true;
    dialog->Btn_Check_Update->click();
    QTRY_VERIFY(dialog->LL_Check_Update->text().contains(u"New Version Available. Click Here for more Details"_s));
    // Emits the link signal directly rather than clicking at a text position. The dialog must pass
    // the URL to the opener unchanged.
    emit dialog->LL_Check_Update->linkActivated(u"http://www.talvex.com/Home/download/download.asp#HD48213"_s);
    QCOMPARE(app.urlOpener.opened, QStringList{u"http://www.talvex.com/Home/download/download.asp#HD48213"_s});
    // The dialog's check fills only its own label. The main window's timer label stays hidden.
    QVERIFY(!app.window->LL_Update->isVisible()); // the dialog's check is not the timer's

    // The shipped Italian file, chosen now, gives the answer shown its new words too.
    dialog->LangClick(int(dialog->SL_Languages.indexOf(u"Italiano.lng"_s)));
    // Changing the language rewrites the answer already on show, the button texts and the main
    // window's texts.
    QVERIFY(dialog->LL_Check_Update->text().contains(u"Nuova versione disponibile"_s));
    QCOMPARE(dialog->Btn_Check_Update->text(), u"Verifica aggiornamenti disponibili"_s);
    QCOMPARE(app.window->Btn_New->text(), u"Nuova configurazione"_s);
    dialog->reject();
}

void TestSoftOptions::versionServiceOnLoopbackShowsBothLinks()
{
    QTemporaryDir exeDir;
    // Settings that turn on both internet and update, so the timer check is allowed to ask the
    // service.
    writeFile(exeDir.filePath(u"Tessaro.xml"_s), "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                                                 "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
    // A bare HTTP/1.0 reply. Its body is the version text the service parses.
    const QByteArray answer = "HTTP/1.0 200 OK\r\n\r\nVER. 1.004";
    constexpr char path[] = "/home/download/GetversionSW.asp?nomesw=SW48213";
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    ScriptedEchoClient echo;
    RecordingUrlOpener urlOpener;
    FixedClock clock;
    AppState state;
    CurlHttpGetter getter;
    // A slow service: the window goes on handling events while it waits.
    OneShotServer timerServer(answer, false, std::chrono::milliseconds(300));
    // The service allows three seconds, which is well above the server's 300 ms delay.
    HttpVersionService service(getter, timerServer.url(path), std::chrono::seconds(3));
    TFTessaroneFirmWare window(state, exeDir.path(),
                               TFTessaroneFirmWare::Services{prompter, launcher, echo, urlOpener, service, clock});
    window.show();
    // Fires the timer's handler directly instead of waiting for the timer.
    window.Timer_UpdateTimer();
    int turns = 0;
    // Polls in 10 ms steps for at most 300 turns, about 3 s.
    while (!window.LL_Update->isVisible() && turns < 300) {
        QTest::qWait(10);
        ++turns;
    }
    QVERIFY(window.LL_Update->isVisible());
    // More than five turns means the label appeared only after the window had run its event loop
    // several times while the answer was delayed.
    QVERIFY(turns > 5);
    QVERIFY(window.LL_Update->text().contains(u"New Version Available"_s));

    // The options dialog's button asks the same service again.
    OneShotServer buttonServer(answer);
    HttpVersionService buttonService(getter, buttonServer.url(path), std::chrono::seconds(3));
    // Wraps the second service so the dialog can run the check and report whether it is still
    // going.
    VersionChecker checker(buttonService);
    TFSoftOptions dialog(state.messages, state.settings, state.workspace.Language_Dir,
                         {prompter, urlOpener, checker, [] {}});
    dialog.open();
    dialog.PC_Options->setCurrentWidget(dialog.TS_Con_Options);
    QVERIFY(dialog.Btn_Check_Update->isEnabled());
    dialog.Btn_Check_Update->click();
    // The check is still running right after the click, so the click does not wait for the answer.
    QVERIFY(checker.isRunning());
    QTRY_VERIFY(dialog.LL_Check_Update->isVisible());
    QVERIFY(dialog.LL_Check_Update->text().contains(u"New Version Available. Click Here for more Details"_s));
    dialog.reject();
}

void TestSoftOptions::aboutBoxShowsItsTexts()
{
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    // The about box is a child of the main window, found by its object name.
    auto *about = app.window->findChild<TFAbout *>(u"FAbout"_s);
    QVERIFY(about);
    about->open();
    QCOMPARE(about->windowTitle(), u"About..."_s);
    QCOMPARE(about->size(), QSize(425, 148));
    const std::pair<QLabel *, QString> texts[] = {
        {about->Label1, u"Software Tessaro "_s}, {about->Label2, u"IO-Link Slave / CANopen - Converter"_s},
        {about->Label9, u"SW48213"_s}, {about->Label10, u"1.003"_s}, {about->Label12, u"MN48213"_s}};
    for (const auto &[label, text] : texts)
        QCOMPARE(label->text(), text);
    // Both the label and the image open the same address, so the opener records it twice.
    QTest::mouseClick(about->Label4, Qt::LeftButton);
    QTest::mouseClick(about->Image2, Qt::LeftButton);
    QCOMPARE(app.urlOpener.opened,
             QStringList(2, u"http://www.talvex.com/HOME/default.asp?frompg=SW48213"_s));
    about->LbButton1->click();
    // The button closes the box, which leaves it hidden.
    QVERIFY(about->isHidden());
}

// Creates the QApplication and runs every private slot as a test. The moc include supplies the
// Q_OBJECT code for the class defined in this file.
QTEST_MAIN(TestSoftOptions)
#include "tst_soft_options.moc"
