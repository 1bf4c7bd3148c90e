// SPDX-License-Identifier: MIT
#include "project/app_state.h"
#include "app/main_window.h"
#include "app/new_project_dialog.h"
#include "app/open_conf_dialog.h"
#include "devicefiles/iodd_generator.h"
#include "support/test_doubles.h"
#include "tables/canopen_dialogs.h"
#include "widgets/table_grid_view.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QScopeGuard>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One configurator over a workspace folder, with recording doubles for its services.
struct Configurator {
    // Records the errors, warnings and questions the window shows, and gives back the answers a
    // test sets in answerYes, fileAnswer and folderAnswer.
    RecordingPrompter prompter;
    // started stays empty when the window starts no programme.
    RecordingLauncher launcher;
    ScriptedEchoClient echo; // an address it cannot use, unless a test scripts it
    RecordingUrlOpener urlOpener;
    // newer decides the answer to each version check, and asked counts the checks.
    FixedVersionService versionService;
    // now() gives the date that the IODD archive name is built from.
    FixedClock clock;
    // The window is given this by reference, and tests read the project and the messages from it
    // directly.
    AppState state;
    // Declared last so that it is destroyed first, while the state and the services it was given
    // still exist.
    std::unique_ptr<TFTessaroneFirmWare> window;

    explicit Configurator(const QString &exeDir)
    {
        // The window gets references to the state and to every double, so each test sees every
        // call the window makes.
        window = std::make_unique<TFTessaroneFirmWare>(
            state, exeDir, TFTessaroneFirmWare::Services{prompter, launcher, echo, urlOpener, versionService, clock});
        window->show();
        // Runs the events queued by show() before the test goes on.
        QCoreApplication::processEvents();
    }
};

// Runs action on the next modal dialog as soon as it is shown, then lets the caller's click go on.
void onNextDialog(const std::function<void(QWidget *)> &action)
{
    // A zero timer fires only when an event loop runs. The caller's click enters the modal
    // dialog's own loop, so the action finds the dialog already shown. A QVERIFY failure in here
    // returns from the lambda only, but it is still recorded on the test.
    QTimer::singleShot(0, [action] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        action(dialog);
    });
}

// When several buttons are default, the last one found is clicked. With none, the check fails and
// nothing is clicked.
void clickOk(QWidget *dialog)
{
    // OK, or the button that stands in its place as the default button.
    QPushButton *ok = nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->isDefault())
            ok = button;
    QVERIFY(ok);
    QVERIFY(ok);
    ok->click();
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void stepsWithoutProjectShowMessage18();
    void newProjectOpensAndIsRestored();
    void newProjectRefusalsKeepTheDialogOpen();
    void longProjectNameStaysInItsFrame();
    void enterPressesTheFocusedButton();
    void everyDialogKeepsTheDesktopConventions_data();
    void everyDialogKeepsTheDesktopConventions();
    void everyWindowHasTheSameTitlePanel();
    void parameterFormFollowsTheOpenProject();
    void openDialogPreselectsIgnoringCase();
    void openDialogListsSorted();
    void openDialogWithEmptyListOpensNothing();
    void updateCheckShowsTheLink();
    void malformedSettingsAreToldOnce();
    void languageFileAndLanguageChange();
    void edsStepWritesTheChosenFile();
    void updateStepCompilesBothImages();
    void updatedAddressIsShownAfterARestart();
    void ioddStepPacksTheArchive();
    void checkWindowOpensTheRowOfAWarning();
};

// With no project open, each of the eight step buttons must give the same error once: eight
// clicks, eight equal entries.
void TestMainWindow::stepsWithoutProjectShowMessage18()
{
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    QCOMPARE(app.window->L_Name_Conf->text(), u"None Configuration Opened "_s);
    QCOMPARE(app.window->L_Name_Conf_L2->text(), u"Use Step1 to open or create new configuration"_s);
    QVERIFY(!app.window->Timer_Update->isActive());
    for (QPushButton *step : {app.window->Btn_Prm_Gen, app.window->Btn_IOLink_Set_Access,
                              app.window->Btn_SDO_Server_CANopen, app.window->Btn_SDO_Client_CANopen,
                              app.window->Btn_PDO_CANopen, app.window->Btn_IOLink_IODD,
                              app.window->Btn_CANopen_EDS, app.window->Btn_CreateBin}) {
        step->click();
    }
    QCOMPARE(app.prompter.errors, QStringList(8, u"Error! Project not Valid"_s));
}

// The inner scope ends the first configurator after close(), so the second one starts over the
// same folder and must reopen Plant A from what was saved.
void TestMainWindow::newProjectOpensAndIsRestored()
{
    QTemporaryDir exeDir;
    {
        Configurator app(exeDir.path());
        // The action is queued before the click, because the click returns only once the modal
        // dialog has closed.
        onNextDialog([](QWidget *dialog) {
            QCOMPARE(dialog->objectName(), u"FNew_Project"_s);
            auto *name = dialog->findChild<QLineEdit *>(u"E_New_Proj"_s);
            QVERIFY(name->text().isEmpty());
            QTest::keyClicks(name, u"Plant A"_s);
            QTest::keyClick(name, Qt::Key_Return); // Enter acts as OK
        });
        app.window->Btn_New->click();
        QVERIFY(app.prompter.errors.isEmpty());
        QCOMPARE(app.window->L_Name_Conf->text(), u"Opened Configuration of the Converter : "_s);
        QCOMPARE(app.window->L_Name_Conf_L2->text(), u"Plant A"_s);
        // Creating the project also creates its bin folder under PROJECTS.
        QVERIFY(QDir(exeDir.filePath(u"PROJECTS/Plant A/bin"_s)).exists());

        // With a project open a step opens its form instead of message 18.
        QString shown;
        onNextDialog([&shown](QWidget *dialog) {
            shown = dialog->windowTitle();
            // Rejecting ends the form's loop, so the click returns and the title can be compared.
            static_cast<QDialog *>(dialog)->reject();
        });
        app.window->Btn_Prm_Gen->click();
        QCOMPARE(shown, u"Set Communication"_s);
        QVERIFY(app.prompter.errors.isEmpty());
        app.window->close();
    }
    Configurator restarted(exeDir.path());
    QCOMPARE(restarted.window->L_Name_Conf_L2->text(), u"Plant A"_s);
    QVERIFY(restarted.state.project.isOpen());
}

// Four names are tried in one showing: empty (by Enter), an existing folder, a path leaving
// PROJECTS, and blanks. Each gives one error and the dialog stays open.
void TestMainWindow::newProjectRefusalsKeepTheDialogOpen()
{
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    // Made before the dialog opens, so this name is already taken.
    QDir(exeDir.filePath(u"PROJECTS"_s)).mkdir(u"Taken"_s);
    bool stillOpen = false;
    onNextDialog([&](QWidget *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(u"E_New_Proj"_s);
        QTest::keyClick(name, Qt::Key_Return);
        name->setText(u"Taken"_s);
        clickOk(dialog);
        name->setText(u"../Escape"_s);
        clickOk(dialog);
        name->setText(u"   "_s); // a folder no one could see in a list
        clickOk(dialog);
        stillOpen = dialog->isVisible();
        static_cast<QDialog *>(dialog)->reject();
    });
    app.window->Btn_New->click();
    QVERIFY(stillOpen);
    QCOMPARE(app.prompter.errors,
             (QStringList{u"Error! Name Project is not valid"_s,
                          u"Error! Name project is not valid because directory already exists"_s,
                          u"Error! Name project is not valid"_s, u"Error! Name project is not valid"_s}));
    // No project was opened, nothing was created beside PROJECTS, and PROJECTS still holds only
    // the folder made above.
    QVERIFY(!app.state.project.isOpen());
    QVERIFY(!QDir(exeDir.filePath(u"Escape"_s)).exists());
    QCOMPARE(QDir(exeDir.filePath(u"PROJECTS"_s)).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList{u"Taken"_s});
}

void TestMainWindow::longProjectNameStaysInItsFrame()
{
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    // 41 characters, 60 x's and the end text make the name far wider than the label, so it must be
    // shortened.
    const QString name = u"Plant A - line 4 - filling and capping - "_s + QString(60, u'x') + u" - 2024"_s;
    onNextDialog([&name](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(u"E_New_Proj"_s)->setText(name);
        clickOk(dialog);
    });
    app.window->Btn_New->click();
    QCOMPARE(app.state.project.Project_Name, name);

    const QLabel *shown = app.window->L_Name_Conf_L2;
    const QWidget *frame = app.window->findChild<QWidget *>(u"Shape2"_s);
    // The label must lie inside the geometry of the Shape2 frame.
    QVERIFY(frame->geometry().contains(shown->geometry()));
    // The middle gives way: the start and the end of the name stay readable.
    QVERIFY2(shown->text().contains(u'\u2026'), qPrintable(shown->text()));
    QVERIFY(shown->text().startsWith(u"Plant A"_s));
    QVERIFY(shown->text().endsWith(u"2024"_s));
    // The tooltip gives the whole project folder with native separators, while the label gives
    // only the elided name.
    QCOMPARE(shown->toolTip(), QDir::toNativeSeparators(app.state.project.Project_Dir));
}

void TestMainWindow::enterPressesTheFocusedButton()
{
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    QVERIFY(QTest::qWaitForWindowActive(app.window.get()));
    QCOMPARE(QApplication::focusWidget(), app.window->Btn_New); // step 1 is where the keyboard starts

    // A step button and a picture button each open their dialog on Enter, as on Space.
    const std::pair<QAbstractButton *, QString> buttons[] = {
        {app.window->Btn_Open, u"FOpenConf"_s}, {app.window->Btn_Info, u"FAbout"_s}};
    // Each button gets the focus with a Tab reason, and Return must open its dialog. The dialog's
    // name is compared once rejecting it has returned control.
    for (const auto &[button, dialogName] : buttons) {
        QString shown;
        onNextDialog([&shown](QWidget *dialog) {
            shown = dialog->objectName();
            static_cast<QDialog *>(dialog)->reject();
        });
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(shown, dialogName);
    }
    app.window->Btn_Prm_Gen->setFocus(Qt::TabFocusReason);
    // Key_Enter with the keypad modifier is the number-pad Enter. On Btn_Prm_Gen without a project
    // it must give one project error, as a click does.
    QTest::keyClick(app.window->Btn_Prm_Gen, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(app.prompter.errors, QStringList{u"Error! Project not Valid"_s});
}

void TestMainWindow::everyDialogKeepsTheDesktopConventions_data()
{
    // One row per dialog. The four columns decide which of the checks below apply.
    QTest::addColumn<QString>("dialogName");
    QTest::addColumn<QString>("firstField"); // has the focus at every showing
    QTest::addColumn<QString>("okRefusal");  // the error OK gives with the field as shown, if any
    QTest::addColumn<bool>("enterIsTheFieldsOwn"); // the first field takes Enter itself (a grid)

    QTest::newRow("new project") << u"FNew_Project"_s << u"E_New_Proj"_s << u"Error! Name Project is not valid"_s
                                 << false;
    QTest::newRow("open project") << u"FOpenConf"_s << u"ListBox1"_s << QString() << false;
    QTest::newRow("parameters") << u"FParGen"_s << u"E_EthConn_Device_Name"_s << QString() << false;
    QTest::newRow("IO-Link tables") << u"FIOLinkSlave"_s << u"ACG_ProcessData_In"_s << QString() << true;
    QTest::newRow("SDO server tables") << u"FSet_SDO_Server_Access"_s << u"sga"_s << QString() << true;
    QTest::newRow("SDO client tables") << u"FSet_SDO_Client_Access"_s << u"sga"_s << QString() << true;
    QTest::newRow("PDO tables") << u"FSet_PDO_Access"_s << u"sga"_s << QString() << true;
    // The update form's default button checks the device first: the scripted echo client cannot
    // use the address, so it refuses and stays open.
    QTest::newRow("FBoot") << u"FBoot"_s << u"E_IP1"_s << u"Error!!! Check the Ip Address"_s << false;
    QTest::newRow("about box") << u"FAbout"_s << u"LbButton1"_s << QString() << false; // its one button is OK
    // The row is named after the dialog itself, and its first field is Btn_OK.
    for (const QString &name : {u"FSoftOptions"_s})
        QTest::newRow(qPrintable(name)) << name << u"Btn_OK"_s << QString() << false;
}

void TestMainWindow::everyDialogKeepsTheDesktopConventions()
{
    QFETCH(QString, dialogName);
    QFETCH(QString, firstField);
    QFETCH(QString, okRefusal);
    QFETCH(bool, enterIsTheFieldsOwn);
    QTemporaryDir exeDir;
    // A settings file naming project P, with the P folder present, makes the window start with P
    // open, so every step dialog can be shown.
    QVERIFY(QDir().mkpath(exeDir.filePath(u"PROJECTS/P"_s)));
    QFile settings(exeDir.filePath(u"Tessaro.xml"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    settings.close();
    Configurator app(exeDir.path());
    QVERIFY(app.state.project.isOpen());

    // Each dialog is looked up among the main window's children by its object name.
    auto *dialog = app.window->findChild<QDialog *>(dialogName);
    QVERIFY(dialog);
    const QRect screen = dialog->screen()->availableGeometry();
    QRect placed;
    // Shows the dialog as a step does; at every showing: centred, and the focus in its first field.
    auto show = [&] {
        // open() shows the dialog window-modal and returns at once, so QTRY_COMPARE waits until it
        // is the active window.
        dialog->open();
        QTRY_COMPARE(QApplication::activeWindow(), dialog);
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), firstField);
        QVERIFY(screen.contains(dialog->geometry().topLeft()));
        // A dialog wider than the test screen with its frame (1300 pixels, or 798 plus a frame,
        // on the offscreen 800) only keeps its left edge on it; the others are centred, in the
        // same place at every showing.
        if (dialog->frameGeometry().width() > screen.width())
            return;
        // Only the horizontal centre is compared. placed keeps the geometry of the first showing,
        // and every later showing must match it, even after the move below.
        QCOMPARE(dialog->geometry().center().x(), screen.center().x());
        if (placed.isNull())
            placed = dialog->geometry();
        QCOMPARE(dialog->geometry(), placed);
    };
    // True only when the dialog is hidden with the given result code; a dialog still open, or
    // closed the other way, fails.
    auto closedWith = [dialog](QDialog::DialogCode result) {
        return dialog->isHidden() && dialog->result() == int(result);
    };
    // OK, or the button that stands in its place as the default button (the about box's one button).
    QPushButton *ok = nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->isDefault())
            ok = button;
    // Falls back to LbButton1 when no button is the default.
    if (!ok)
        ok = dialog->findChild<QPushButton *>(u"LbButton1"_s);
    QVERIFY(ok);
    auto *cancel = dialog->findChild<QPushButton *>(u"Btn_Cancel"_s); // none in the about box

    // Escape is Cancel.
    show();
    QWidget *first = QApplication::focusWidget();
    dialog->move(dialog->pos() + QPoint(20, 20)); // as a window manager may do
    // A failed check inside show() returns only from the lambda, so each call is followed by this
    // check, which stops the test.
    QVERIFY(!QTest::currentTestFailed());
    QTest::keyClick(first, Qt::Key_Escape);
    QVERIFY(closedWith(QDialog::Rejected));

    // Enter on a focused button presses it; the next showing starts in the first field again.
    if (cancel) {
        // Only dialogs that have Btn_Cancel run this part: Return on the focused Cancel must
        // reject.
        show();
        QVERIFY(!QTest::currentTestFailed());
        cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cancel, Qt::Key_Return);
        QVERIFY(closedWith(QDialog::Rejected));
    }
    show();
    QVERIFY(!QTest::currentTestFailed());
    ok->setFocus(Qt::TabFocusReason);
    // Return on the focused OK. A dialog that accepts must close; a refusing one must leave
    // exactly one error.
    QTest::keyClick(ok, Qt::Key_Return);
    if (okRefusal.isEmpty())
        QVERIFY(closedWith(QDialog::Accepted));
    else
        QCOMPARE(app.prompter.errors, QStringList{okRefusal});
    // A refused OK leaves the dialog open, so it is rejected before the next showing.
    if (dialog->isVisible())
        dialog->reject();

    // Enter in the first field presses OK, unless the field gives Enter a meaning of its own.
    show();
    QVERIFY(!QTest::currentTestFailed());
    // There are three outcomes. A grid field keeps Enter and the dialog stays open. Otherwise
    // Enter acts as OK and either closes the dialog or adds a second refusal error.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (enterIsTheFieldsOwn) {
        QVERIFY(dialog->isVisible());
        dialog->reject();
    } else if (okRefusal.isEmpty()) {
        QVERIFY(closedWith(QDialog::Accepted));
    } else {
        // The refusal from the OK press above plus this one make two equal entries.
        QCOMPARE(app.prompter.errors, QStringList(2, okRefusal));
        QVERIFY(dialog->isVisible());
        dialog->reject();
    }
    // Accepting dialogs must leave zero errors and refusing ones two; on failure the list is
    // printed.
    QVERIFY2(app.prompter.errors.size() == (okRefusal.isEmpty() ? 0 : 2), qPrintable(app.prompter.errors.join(u'\n')));
}

void TestMainWindow::everyWindowHasTheSameTitlePanel()
{
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    QList<QWidget *> windows{app.window.get()};
    for (QDialog *dialog : app.window->findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
        windows.append(dialog);
    // The main window and its eleven direct child dialogs.
    QCOMPARE(windows.size(), 12);
    for (QWidget *window : windows) {
        const QString name = window->objectName();
        if (name == u"FAbout"_s)
            continue; // the about box shows its picture and texts instead
        // The main window exposes its labels as members, while each dialog's labels are found by
        // name.
        auto *code = window == app.window.get() ? app.window->L_SW_Code : window->findChild<QLabel *>(u"L_SW_Code"_s);
        auto *desc = window == app.window.get() ? app.window->L_SW_Desc : window->findChild<QLabel *>(u"L_SW_Desc"_s);
        QVERIFY2(code && desc, qPrintable(name));
        QCOMPARE(code->text(), u"SW48213"_s);
        // Each panel places the code at (16, 8) and the description at (16, 42) within its own
        // window.
        QCOMPARE(code->mapTo(window, QPoint(0, 0)), QPoint(16, 8));
        QCOMPARE(desc->mapTo(window, QPoint(0, 0)), QPoint(16, 42));
        // 32-pixel type, not bold; the description line bold in the window's own size.
        QCOMPARE(QFontInfo(code->font()).pixelSize(), 32);
        QVERIFY2(!code->font().bold(), qPrintable(name));
        QVERIFY2(desc->font().bold(), qPrintable(name));
        QCOMPARE(desc->font().pointSize(), window->font().pointSize());
        // Code and description share one text colour.
        QCOMPARE(code->palette().color(QPalette::WindowText), desc->palette().color(QPalette::WindowText));
    }
}

void TestMainWindow::parameterFormFollowsTheOpenProject()
{
    QTemporaryDir exeDir;
    QDir().mkpath(exeDir.filePath(u"PROJECTS/First"_s));
    Configurator app(exeDir.path());
    onNextDialog(clickOk); // the only project is chosen
    app.window->Btn_Open->click();
    QCOMPARE(app.window->L_Name_Conf_L2->text(), u"First"_s);
    // OK on the parameters form saves ParGen.xml in the open project's folder.
    onNextDialog(clickOk);
    app.window->Btn_Prm_Gen->click();
    QVERIFY(QFile::exists(exeDir.filePath(u"PROJECTS/First/ParGen.xml"_s)));

    // A project created afterwards is where the same form saves next.
    onNextDialog([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(u"E_New_Proj"_s)->setText(u"Second"_s);
        clickOk(dialog);
    });
    app.window->Btn_New->click();
    QCOMPARE(app.window->L_Name_Conf_L2->text(), u"Second"_s);
    // The state now points to the new project's folder, which is where the next save must go.
    QCOMPARE(app.state.project.Project_Dir, exeDir.filePath(u"PROJECTS/Second"_s));
    onNextDialog(clickOk);
    app.window->Btn_Prm_Gen->click();
    QVERIFY2(app.prompter.errors.isEmpty(), qPrintable(app.prompter.errors.join(u'\n')));
    QVERIFY(QFile::exists(exeDir.filePath(u"PROJECTS/Second/ParGen.xml"_s)));

    // Closing keeps the project created last for the next start.
    app.window->close();
    // close() writes Tessaro.xml, and the last project it keeps is Second, not First.
    QCOMPARE(readSettingsFile(exeDir.filePath(u"Tessaro.xml"_s)).data.Project_Name, u"Second"_s);
}

void TestMainWindow::openDialogPreselectsIgnoringCase()
{
    QTemporaryDir exeDir;
    QDir().mkpath(exeDir.filePath(u"PROJECTS/Alpha"_s));
    QDir().mkpath(exeDir.filePath(u"PROJECTS/beta"_s));
    Configurator app(exeDir.path());
    // The state points to BETA, a spelling no folder has. The list holds beta, which must be
    // preselected by a match that ignores case.
    app.state.project.Project_Name = u"BETA"_s; // as if opened under another spelling
    app.state.project.Project_Dir = exeDir.filePath(u"PROJECTS/BETA"_s);

    QString preselected;
    onNextDialog([&preselected](QWidget *dialog) {
        preselected = dialog->findChild<QListWidget *>(u"ListBox1"_s)->currentItem()->text();
        clickOk(dialog);
    });
    app.window->Btn_Open->click();
    QCOMPARE(preselected, u"beta"_s);
    QCOMPARE(app.window->L_Name_Conf_L2->text(), u"beta"_s);
    QVERIFY(app.state.project.isOpen());
}

void TestMainWindow::openDialogListsSorted()
{
    // Sets the default locale to US English for the order of the list. The system locale is put
    // back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir exeDir;
    for (const QString &name : {u"plant 10"_s, u"Zone"_s, u"Plant 9"_s, u"alpha"_s})
        QVERIFY(QDir().mkpath(exeDir.filePath(u"PROJECTS/"_s + name)));
    Configurator app(exeDir.path());
    QStringList listed;
    QString preselected;
    onNextDialog([&](QWidget *dialog) {
        auto *list = dialog->findChild<QListWidget *>(u"ListBox1"_s);
        for (int row = 0; row < list->count(); ++row)
            listed.append(list->item(row)->text());
        preselected = list->currentItem()->text();
        clickOk(dialog);
    });
    app.window->Btn_Open->click();
    // Case is ignored and numbers compare by value: alpha first, Plant 9 before plant 10, Zone
    // last.
    QCOMPARE(listed, (QStringList{u"alpha"_s, u"Plant 9"_s, u"plant 10"_s, u"Zone"_s}));
    QCOMPARE(preselected, u"alpha"_s); // no project open: the first in the list
    QCOMPARE(app.state.project.Project_Name, u"alpha"_s);
    QLocale::setDefault(QLocale::system());
}

void TestMainWindow::openDialogWithEmptyListOpensNothing()
{
    QTemporaryDir exeDir;
    // Old is opened first so that a project is set. After its folder goes, OK on the empty list
    // must close the project and bring back the no-configuration text.
    QDir().mkpath(exeDir.filePath(u"PROJECTS/Old"_s));
    Configurator app(exeDir.path());
    onNextDialog(clickOk);
    app.window->Btn_Open->click();
    QVERIFY(app.state.project.isOpen());

    // The folder disappears outside the configurator; the stale name must not come back.
    QVERIFY(QDir(exeDir.filePath(u"PROJECTS/Old"_s)).removeRecursively());
    onNextDialog(clickOk);
    app.window->Btn_Open->click();
    QVERIFY(!app.state.project.isOpen());
    QCOMPARE(app.window->L_Name_Conf->text(), u"None Configuration Opened "_s);
}

void TestMainWindow::updateCheckShowsTheLink()
{
    QTemporaryDir exeDir;
    QFile settings(exeDir.filePath(u"Tessaro.xml"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // With both internet and update enabled, the update timer runs from the start with a period of
    // 60000 ms, one minute.
    settings.write("<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                   "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
    settings.close();
    Configurator app(exeDir.path());
    QVERIFY(app.window->Timer_Update->isActive());
    QCOMPARE(app.window->Timer_Update->interval(), 60000);

    app.versionService.newer = true;
    // The timer slot is called directly instead of waiting a minute. The timer then stops until
    // the version service answers.
    app.window->Timer_UpdateTimer();
    QVERIFY(!app.window->Timer_Update->isActive()); // waits for the answer
    QTRY_VERIFY(app.window->LL_Update->isVisible());
    QVERIFY(app.window->LL_Update->text().contains(u"New Version Available. Click Here for more Details"_s));
    // Once a newer version is found, the period becomes 2 * 60 * 60 * 1000 = 7200000 ms, two
    // hours.
    QCOMPARE(app.window->Timer_Update->interval(), 2 * 60 * 60 * 1000);
    QVERIFY(app.window->Timer_Update->isActive());
    // A language change while the link shows gives it the new words (Italiano is shipped).
    QVERIFY(Load_Language(app.state.messages, app.state.workspace.Language_Dir, u"Italiano"_s).file.ok());
    app.window->Change_Language();
    QVERIFY(app.window->LL_Update->text().contains(u"Nuova versione disponibile"_s));

    app.versionService.newer = false;
    app.window->Timer_UpdateTimer();
    // When there is no newer version, the link is hidden and the timer starts again; asked counts
    // both checks.
    QTRY_VERIFY(!app.window->LL_Update->isVisible());
    QTRY_VERIFY(app.window->Timer_Update->isActive());
    QCOMPARE(app.versionService.asked, 2);
}

void TestMainWindow::malformedSettingsAreToldOnce()
{
    QTemporaryDir exeDir;
    QFile settings(exeDir.filePath(u"Tessaro.xml"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    // The element is never closed, so the file is not well-formed XML.
    settings.write("<Conf_Settings><lastproj>");
    settings.close();
    Configurator app(exeDir.path());
    // One warning at start; hiding and showing the window must not repeat it.
    QTRY_COMPARE(app.prompter.warnings.size(), 1);
    app.window->hide();
    app.window->show();
    QCoreApplication::processEvents();
    QCOMPARE(app.prompter.warnings.size(), 1);
    app.window->close(); // rewrites the file with the defaults
    QVERIFY(readSettingsFile(exeDir.filePath(u"Tessaro.xml"_s)).ok());
}

void TestMainWindow::languageFileAndLanguageChange()
{
    QTemporaryDir exeDir;
    QDir().mkpath(exeDir.filePath(u"LANGUAGE"_s));
    QFile italian(exeDir.filePath(u"LANGUAGE/Italiano.lng"_s));
    QVERIFY(italian.open(QIODevice::WriteOnly));
    // Only STR0 and STR100 are given, in CRLF lines of the form key = text.
    italian.write("STR0 = Inizio\r\nSTR100 = Nuova Configurazione\r\n");
    italian.close();
    QFile settings(exeDir.filePath(u"Tessaro.xml"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("<Conf_Settings><lastlang><language>Italiano</language></lastlang></Conf_Settings>");
    settings.close();

    Configurator app(exeDir.path());
    // L_Begin takes STR0 and the new project dialog's title takes STR100, while L_Step_1 keeps its
    // English text.
    QCOMPARE(app.window->L_Begin->text(), u"Inizio"_s);
    QCOMPARE(app.window->findChild<QLabel *>(u"L_Step_1"_s)->text(), u"Step 1"_s);
    auto *newProject = app.window->findChild<TFNew_Project *>();
    QCOMPARE(newProject->windowTitle(), u"Nuova Configurazione"_s);

    // Back to English: every window takes its texts again.
    const LoadLanguageResult english = Load_Language(app.state.messages, app.state.workspace.Language_Dir, u"English"_s);
    QCOMPARE(english.languageName, u"English"_s);
    app.window->Change_Language();
    QCOMPARE(app.window->L_Begin->text(), u"Begin"_s);
    QCOMPARE(newProject->windowTitle(), u"Create New Configuration"_s);
}

void TestMainWindow::edsStepWritesTheChosenFile()
{
    QTemporaryDir exeDir;
    QDir().mkpath(exeDir.filePath(u"PROJECTS/P"_s));
    Configurator app(exeDir.path());
    onNextDialog(clickOk);
    app.window->Btn_Open->click();
    QVERIFY(app.state.project.isOpen());
    const QString edsPath = exeDir.filePath(u"PROJECTS/P/device.eds"_s);

    app.window->Btn_CANopen_EDS->click(); // the user cancels the save dialog
    QVERIFY(!QFile::exists(edsPath));

    // fileAnswer is the path the prompter gives back when the window asks where to save.
    app.prompter.fileAnswer = edsPath;
    app.window->Btn_CANopen_EDS->click();
    QVERIFY(app.prompter.errors.isEmpty());
    QFile eds(edsPath);
    QVERIFY(eds.open(QIODevice::ReadOnly));
    QVERIFY(eds.readAll().contains("[FileInfo]"));
    eds.close();

    // A PDO file that is not well-formed is told, and the old data sheet stays.
    QFile pdo(app.state.project.files.File_PDO);
    QVERIFY(pdo.open(QIODevice::WriteOnly));
    // The Receive_PDO element is left open.
    pdo.write("<PDO_CANopen><Receive_PDO>");
    pdo.close();
    // Copies the data sheet before the failing run, to show that it was not rewritten.
    const QByteArray before = [&] { QFile f(edsPath); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    app.window->Btn_CANopen_EDS->click();
    QCOMPARE(app.prompter.errors.size(), 1);
    QVERIFY(app.prompter.errors.constFirst().contains(u"PDO_CANopen.xml"_s));
    QFile after(edsPath);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), before);

    // The project's own file chosen as the data sheet: refused, and the file keeps its bytes.
    app.prompter.fileAnswer = app.state.project.files.File_PDO;
    app.window->Btn_CANopen_EDS->click();
    QCOMPARE(app.prompter.errors.size(), 2);
    QVERIFY(app.prompter.errors.constLast().contains(u"one of the project's own files"_s));
    QFile own(app.state.project.files.File_PDO);
    QVERIFY(own.open(QIODevice::ReadOnly));
    QCOMPARE(own.readAll(), QByteArray("<PDO_CANopen><Receive_PDO>"));
}

void TestMainWindow::updateStepCompilesBothImages()
{
    QTemporaryDir exeDir;
    Configurator app(exeDir.path());
    onNextDialog([](QWidget *dialog) {
        dialog->findChild<QLineEdit *>(u"E_New_Proj"_s)->setText(u"P"_s);
        clickOk(dialog);
    });
    app.window->Btn_New->click();
    const QString bank1 = exeDir.filePath(u"PROJECTS/P/bin/bank1.bin"_s);
    const QString bank2 = exeDir.filePath(u"PROJECTS/P/bin/bank2.bin"_s);

    // A broken SDO client file: told, no image written, no update form.
    QFile client(app.state.project.files.File_SDO_Client);
    QVERIFY(client.open(QIODevice::WriteOnly));
    client.write("<SDO_Client_CANopen>");
    client.close();
    // An unclosed root element gives one error, and neither bank image may exist.
    app.window->Btn_CreateBin->click();
    QCOMPARE(app.prompter.errors.size(), 1);
    QVERIFY(!QFile::exists(bank1) && !QFile::exists(bank2));

    // With the file removed, the step must go on: the error count stays at 1.
    QVERIFY(QFile::remove(app.state.project.files.File_SDO_Client));
    QString shown;
    onNextDialog([&shown](QWidget *dialog) {
        shown = dialog->windowTitle();
        static_cast<QDialog *>(dialog)->reject();
    });
    app.window->Btn_CreateBin->click();
    QCOMPARE(app.prompter.errors.size(), 1);
    // bank1.bin must be 2048 bytes and bank2.bin 57372 bytes, and the update form opens once they
    // are written.
    QCOMPARE(QFileInfo(bank1).size(), 2048);
    QCOMPARE(QFileInfo(bank2).size(), 57372);
    QCOMPARE(shown, u"Update Device by Ethernet (UDP)"_s);
}

void TestMainWindow::updatedAddressIsShownAfterARestart()
{
    QTemporaryDir exeDir;
    QVERIFY(QDir().mkpath(exeDir.filePath(u"PROJECTS/P"_s)));
    QFile settings(exeDir.filePath(u"Tessaro.xml"_s));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("<Conf_Settings><lastproj><projectname>P</projectname></lastproj></Conf_Settings>");
    settings.close();
    QStringList shown;
    // The update form: note the address edits, or type an address and update; then close it.
    auto useForm = [&shown](const QStringList &typed) {
        onNextDialog([&shown, typed](QWidget *dialog) {
            shown.clear();
            for (int i = 1; i <= 4; ++i) {
                auto *edit = dialog->findChild<QLineEdit *>(u"E_IP%1"_s.arg(i));
                shown.append(edit->text());
                if (!typed.isEmpty())
                    edit->setText(typed[i - 1]);
            }
            if (!typed.isEmpty())
                dialog->findChild<QPushButton *>(u"Btn_Update"_s)->click();
            static_cast<QDialog *>(dialog)->reject();
        });
    };
    {
        Configurator app(exeDir.path());
        // One scripted reply, so the device at the typed address answers.
        app.echo.script = {ScriptedEchoClient::replied()};
        app.prompter.answerYes = true; // no firmware file in MASTER: go on
        useForm({u"10"_s, u"1"_s, u"2"_s, u"3"_s});
        app.window->Btn_CreateBin->click();
        QCOMPARE(app.echo.addresses.constFirst(), u"10.1.2.3"_s);
        // The address is saved in Ethernet_Update.xml beside the executable.
        QVERIFY(QFile::exists(exeDir.filePath(u"Ethernet_Update.xml"_s)));
        // No updater beside the executable in this workspace: said so, nothing started.
        QCOMPARE(app.prompter.errors.size(), 1);
        QVERIFY(app.prompter.errors.constFirst().contains(u"the updater programme is not there"_s));
        QVERIFY(app.launcher.started.isEmpty());
        // The next showing in the same run must bring back the address typed before.
        useForm({});
        app.window->Btn_CreateBin->click();
        QCOMPARE(shown, (QStringList{u"10"_s, u"1"_s, u"2"_s, u"3"_s}));
        app.window->close(); // saves the settings
    }
    // A new configurator over the same folder must show the same address after the restart.
    Configurator app(exeDir.path());
    useForm({});
    app.window->Btn_CreateBin->click();
    QCOMPARE(shown, (QStringList{u"10"_s, u"1"_s, u"2"_s, u"3"_s}));
}

void TestMainWindow::ioddStepPacksTheArchive()
{
    QTemporaryDir exeDir;
    QDir().mkpath(exeDir.filePath(u"PROJECTS/P"_s));
    Configurator app(exeDir.path());
    QCOMPARE(QDir(exeDir.filePath(u"IODD"_s)).entryList(QDir::Files).size(), 3); // vendor pictures
    onNextDialog(clickOk);
    app.window->Btn_Open->click();

    // folderAnswer is the folder the prompter gives back. The archive goes there, named by
    // ioddArchivePath from the clock's date.
    app.prompter.folderAnswer = exeDir.filePath(u"PROJECTS/P"_s);
    app.window->Btn_IOLink_IODD->click();
    QVERIFY2(app.prompter.errors.isEmpty(), qPrintable(app.prompter.errors.join(u'\n')));
    const QString archive = ioddArchivePath(app.prompter.folderAnswer, app.clock.now().date());
    QVERIFY(QFile::exists(archive));

    // A second run the same day asks before replacing; No keeps the archive as it is.
    const QDateTime written = QFileInfo(archive).lastModified();
    app.prompter.answerYes = false;
    app.window->Btn_IOLink_IODD->click();
    // Exactly one question is asked, and No leaves the modification time as it was.
    QCOMPARE(app.prompter.questions.size(), 1);
    QCOMPARE(QFileInfo(archive).lastModified(), written);
}

void TestMainWindow::checkWindowOpensTheRowOfAWarning()
{
    QTemporaryDir exeDir;
    QDir().mkpath(exeDir.filePath(u"PROJECTS/P"_s));
    Configurator app(exeDir.path());
    // Before a project is open, the check step gives only the project error.
    app.window->Btn_Check->click();
    QCOMPARE(app.prompter.errors, QStringList{u"Error! Project not Valid"_s});
    onNextDialog(clickOk);
    app.window->Btn_Open->click();
    QVERIFY(app.state.project.isOpen());
    // Transmit PDO row 2 has the COB-ID of row 1.
    QFile pdo(app.state.project.files.File_PDO);
    QVERIFY(pdo.open(QIODevice::WriteOnly));
    // Two Transmit rows share COB-ID 0x181, and the Receive table is empty.
    pdo.write("<PDO_CANopen><Receive_PDO/><Transmit_PDO>"
              "<row COB-ID=\"0x181\" Dimension=\"1\" Address_B1=\"0\" Send_Time=\"10\"/>"
              "<row COB-ID=\"0x181\" Dimension=\"1\" Address_B1=\"1\" Send_Time=\"10\"/>"
              "</Transmit_PDO></PDO_CANopen>");
    pdo.close();

    bool tableShown = false;
    // The action for the check window queues a second action for the PDO dialog that the warning
    // opens. That dialog's own loop runs it.
    onNextDialog([&tableShown](QWidget *window) {
        // Closed however the checks below end.
        const auto close = qScopeGuard([window] { static_cast<QDialog *>(window)->accept(); });
        QCOMPARE(window->objectName(), u"ProjectCheckWindow"_s);
        auto *warnings = window->findChild<QTreeWidget *>(u"LV_Warnings"_s);
        QCOMPARE(warnings->topLevelItemCount(), 1);
        // The warning opens the PDO table on its Transmit page at row 2.
        onNextDialog([&tableShown](QWidget *dialog) {
            auto *pdoDialog = qobject_cast<TFSet_PDO_Access *>(dialog);
            QVERIFY(pdoDialog);
            // Rejected first, so its loop ends even if a check below fails. The page and the
            // current row can still be read afterwards.
            pdoDialog->reject();
            QCOMPARE(pdoDialog->PageControl1->currentWidget(), pdoDialog->TS_Transmit_PDO);
            // Row 2, counted from 1, is the row the warning is on.
            QCOMPARE(pdoDialog->sgb->currentDataRow(), 2);
            tableShown = true;
        });
        emit warnings->itemActivated(warnings->topLevelItem(0), 0);
        QVERIFY(window->isVisible()); // back in the check window
    });
    app.window->Btn_Check->click();
    // Only the inner action sets this, so it proves that the warning opened the PDO dialog.
    QVERIFY(tableShown);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
