// SPDX-License-Identifier: MIT
// The update form offscreen: layout, showing, the device check's messages, the job and the
// updater, the full-stop chain and a second press during a running update.
#include "platform/executable_names.h"
#include "project/app_state.h"
#include "support/test_doubles.h"
#include "update/boot_form.h"
#include "update/update_job.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

using Outcomes = QList<EchoOutcome>;
// Registering the list type lets QTest::addColumn and QFETCH carry a whole echo script per data
// row.
Q_DECLARE_METATYPE(Outcomes)

namespace {

// The form over a fresh workspace with a project P, its firmware file and an updater in place.
struct Fixture {
    // The temporary folder is the workspace root and the parent of PROJECTS/P, and it is removed
    // when the fixture goes.
    QTemporaryDir exeDir;
    RecordingPrompter prompter;
    RecordingLauncher launcher;
    ScriptedEchoClient echo;
    AppState state;
    // The form is declared last, so it is built after the state and doubles it is handed and
    // destroyed before them.
    std::unique_ptr<TFBoot> form;

    Fixture()
    {
        state.messages.Fill_Default_Messages();
        state.workspace = Workspace::at(exeDir.path());
        QVERIFY(state.workspace.createFolders());
        state.project.Project_Name = u"P"_s;
        state.project.Project_Dir = QDir::toNativeSeparators(exeDir.filePath(u"PROJECTS/P"_s));
        QVERIFY(QDir().mkpath(state.project.Project_Dir + u"/bin"_s));
        state.project.Set_Files();
        // An empty firmware file is enough here; its absence is what triggers the question in
        // jobOrUpdaterProblemsAreTold.
        touch(firmwareFile(state.workspace.Master_Dir));
        // The owner execute bit is set so the updater looks like a runnable program, not merely a
        // file.
        touch(state.workspace.updaterProgram(), QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
        // One replied() outcome is the script of the "answers twice" row, so by default the device
        // check passes and an update goes through.
        echo.script = {ScriptedEchoClient::replied()};
        form = std::make_unique<TFBoot>(state, prompter, echo, launcher, &echo);
    }

    static void touch(const QString &path, QFile::Permissions permissions = {})
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // With the default empty permissions the file keeps whatever the system gave it at
        // creation.
        if (permissions)
            QVERIFY(file.setPermissions(permissions));
    }

    void show()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    void setAddress(const QStringList &parts)
    {
        // Only the first four parts are used, so callers must pass at least four strings.
        for (int i = 0; i < 4; ++i)
            form->E_IP[size_t(i)]->setText(parts[i]);
    }

    [[nodiscard]] QByteArray job() const
    {
        QFile file(state.workspace.updateJobFile());
        // An unopenable or absent job file gives an empty array, so job().isEmpty() covers both
        // "not written" and "written empty".
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The four octet edits' texts in order, first octet first.
QStringList editTexts(const TFBoot &form)
{
    QStringList texts;
    for (const QLineEdit *edit : form.E_IP)
        texts.append(edit->text());
    return texts;
}

} // namespace

class TestBootForm : public QObject
{
    Q_OBJECT

private slots:
    void layoutAndTexts();
    void showingTakesTheKeptChoices();
    void updateOutcomes_data();
    void updateOutcomes();
    void fullStopMovesThroughTheOctets();
    void secondPressDuringAnUpdateIsIgnored();
    void jobOrUpdaterProblemsAreTold();
    void updaterElsewhereIsGivenTheJobPath();
};

void TestBootForm::layoutAndTexts()
{
    Fixture f;
    f.show();
    // The form has a fixed size, and each rectangle below is in its parent panel's coordinates, so
    // E_IP1 at x 35 sits inside P_IP_Address, not at the form's left.
    QCOMPARE(f.form->size(), QSize(449, 230));
    const std::pair<const char16_t *, QRect> places[] = {
        {u"P_Title", {0, 0, 449, 69}},         {u"P_IP_Address", {0, 69, 449, 49}},
        {u"E_IP1", {35, 23, 41, 21}},           {u"E_IP4", {203, 23, 41, 21}},
        {u"P_Options", {0, 118, 449, 72}},      {u"CB_Update_Options", {35, 23, 382, 22}},
        {u"CB_Update_Option_Read_Back", {16, 50, 401, 17}}, {u"P_Button", {0, 190, 449, 40}},
        {u"Btn_Cancel", {16, 6, 110, 28}},      {u"Btn_Update", {132, 6, 228, 28}},
    };
    for (const auto &[name, place] : places) {
        auto *widget = f.form->findChild<QWidget *>(QString::fromUtf16(name));
        // The widget's name goes into the failure message, so a missing or hidden child is
        // identified.
        QVERIFY2(widget && widget->isVisible(), qPrintable(QString::fromUtf16(name)));
        QCOMPARE(widget->geometry(), place);
    }
    QCOMPARE(f.form->windowTitle(), u"Update Device by Ethernet (UDP)"_s);
    QCOMPARE(f.form->findChild<QLabel *>(u"L_SW_Desc"_s)->text(), u"Update Device Using the Ethernet Port"_s);
    QCOMPARE(f.form->Btn_Update->text(), u"Execute Update Firmware"_s);
    QCOMPARE(f.form->E_IP[3]->toolTip(), u"Insert fourth byte of IP Address"_s);
    QCOMPARE(f.form->CB_Update_Options->count(), 3);
    QCOMPARE(f.form->CB_Update_Options->itemText(2), u"Configuration"_s);
    // Focus starts in the first octet, which fullStopMovesThroughTheOctets relies on when it types
    // into whatever widget has focus.
    QCOMPARE(QApplication::focusWidget(), f.form->E_IP[0]);
}

void TestBootForm::showingTakesTheKeptChoices()
{
    Fixture f;
    // Spaces around the numbers are trimmed: " 10 . 1.2.3" splits into 10, 1, 2 and 3.
    f.state.settings.Last_IP_Address = u" 10 . 1.2.3"_s;
    f.state.Update_Option = 2;
    f.state.Update_Read_Back = false;
    f.show();
    QCOMPARE(editTexts(*f.form), (QStringList{u"10"_s, u"1"_s, u"2"_s, u"3"_s}));
    QCOMPARE(f.form->CB_Update_Options->currentIndex(), 2);
    QVERIFY(!f.form->CB_Update_Option_Read_Back->isChecked());
    // Rejecting hides the form, so the next show() reads the kept choices again.
    f.form->reject();

    // An address that is not four numbers 0 to 255 leaves the edits as they were.
    for (const QString &unusable : {u"1.2.3"_s, u"10.1.2.256"_s, QString()}) {
        f.state.settings.Last_IP_Address = unusable;
        f.show();
        QCOMPARE(editTexts(*f.form), (QStringList{u"10"_s, u"1"_s, u"2"_s, u"3"_s}));
        f.form->reject();
    }
}

void TestBootForm::updateOutcomes_data()
{
    QTest::addColumn<Outcomes>("script");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("updated"); // job written, updater started, choices kept
    using E = ScriptedEchoClient;
    QTest::newRow("answers twice") << Outcomes{E::replied()} << QString() << QString() << true;
    // A single reply is not enough: once the device goes silent the check ends as not found and
    // gives a warning, not an error.
    QTest::newRow("answers once then never") << Outcomes{E::replied(), E::timedOut()} << u"Device Not Found!"_s
                                             << QString() << false;
    QTest::newRow("never answers") << Outcomes{E::timedOut()} << u"Device Not Found!"_s << QString() << false;
    // A failing request is reported as an error about the address, with no warning.
    QTest::newRow("unusable address") << Outcomes{E::failed()} << QString() << u"Error!!! Check the Ip Address"_s
                                      << false;
}

void TestBootForm::updateOutcomes()
{
    QFETCH(Outcomes, script);
    QFETCH(QString, warning);
    QFETCH(QString, error);
    QFETCH(bool, updated);
    Fixture f;
    f.echo.script = script;
    f.show();
    f.setAddress({u"127"_s, u"0"_s, u"0"_s, u"1"_s});
    f.form->CB_Update_Options->setCurrentIndex(1);
    f.form->CB_Update_Option_Read_Back->setChecked(false);
    f.form->Btn_Update->click();

    // The echo request goes to the four edits joined with dots.
    QCOMPARE(f.echo.addresses.constFirst(), u"127.0.0.1"_s);
    QCOMPARE(f.prompter.warnings, warning.isEmpty() ? QStringList() : QStringList{warning});
    QCOMPARE(f.prompter.errors, error.isEmpty() ? QStringList() : QStringList{error});
    QVERIFY(f.form->isVisible()); // the form stays open either way
    if (updated) {
        // With the updater in the workspace's own folder, the command line is the program followed
        // by a space and no argument.
        QCOMPARE(f.launcher.started, QStringList{f.state.workspace.updaterProgram() + u' '});
        QCOMPARE(f.job(), Compile_XML_Parameter_New_Boot({u"127.0.0.1"_s, 1, false}, f.state.workspace.Master_Dir,
                                                         f.state.project.Project_Dir));
        // The address and options are stored only after a successful update; the else branch
        // checks they keep their defaults.
        QCOMPARE(f.state.settings.Last_IP_Address, u"127.0.0.1"_s);
        QCOMPARE(f.state.Update_Option, 1);
        QCOMPARE(f.state.Update_Read_Back, false);
    } else {
        QVERIFY(f.launcher.started.isEmpty());
        QVERIFY(!QFile::exists(f.state.workspace.updateJobFile()));
        QCOMPARE(f.state.settings.Last_IP_Address, Settings().Last_IP_Address);
        QCOMPARE(f.state.Update_Option, 0);
    }
}

void TestBootForm::fullStopMovesThroughTheOctets()
{
    Fixture f;
    // The typing below sends each character to whichever widget has focus, so a full stop that
    // failed to move focus would put later digits in the wrong edit; the if skips the literal's
    // closing NUL.
    f.show();
    // Each full stop moves on and is never typed; in the fourth edit it is swallowed.
    for (const char c : "192.168.2.205.")
        if (c)
            QTest::keyClick(QApplication::focusWidget(), c);
    QCOMPARE(editTexts(*f.form), (QStringList{u"192"_s, u"168"_s, u"2"_s, u"205"_s}));
    // The last full stop leaves focus in the fourth edit instead of wrapping or leaving the row.
    QCOMPARE(QApplication::focusWidget(), f.form->E_IP[3]);
    // Other keys pass unchanged.
    QTest::keyClick(f.form->E_IP[3], Qt::Key_Backspace);
    // Backspace still edits normally: "205" becomes "20".
    QCOMPARE(f.form->E_IP[3]->text(), u"20"_s);
}

void TestBootForm::secondPressDuringAnUpdateIsIgnored()
{
    Fixture f;
    f.show();
    f.setAddress({u"127"_s, u"0"_s, u"0"_s, u"1"_s});
    // While the device is asked, the user presses Update again, then Cancel, Escape and the close box.
    f.echo.duringEcho = [&f] {
        f.form->Btn_Update->click();
        f.form->Btn_Cancel->click();
        QTest::keyClick(f.form->E_IP[0], Qt::Key_Escape);
        f.form->close();
    };
    f.form->Btn_Update->click();
    // Two requests are exactly one check, so the nested Update press started no second check.
    QCOMPARE(f.echo.addresses.size(), 2); // one check of two answered requests
    QCOMPARE(f.launcher.started.size(), 1);
    // Cancel, Escape and the close box were all refused while the update ran.
    QVERIFY(f.form->isVisible());

    // Once it is over, Cancel closes the form again.
    f.echo.duringEcho = nullptr;
    f.form->Btn_Cancel->click();
    // Cancel hides the form once the update is over and the hook is cleared.
    QVERIFY(f.form->isHidden());
}

void TestBootForm::jobOrUpdaterProblemsAreTold()
{
    // The firmware file missing: asked first; No writes and starts nothing.
    {
        Fixture f;
        QVERIFY(QFile::remove(firmwareFile(f.state.workspace.Master_Dir)));
        // Answering No to the missing-firmware question must stop before the job is written.
        f.prompter.answerYes = false;
        f.show();
        f.form->Btn_Update->click();
        QCOMPARE(f.prompter.questions.size(), 1);
        QVERIFY(f.prompter.questions.constFirst().startsWith(u"Sim48213.sim: the firmware file does not exist"_s));
        QVERIFY(!QFile::exists(f.state.workspace.updateJobFile()));
        QVERIFY(f.launcher.started.isEmpty());
        // Configuration only needs no firmware: no question.
        f.form->CB_Update_Options->setCurrentIndex(2);
        // Option 2 is Configuration, which skips the firmware check and so goes straight through
        // to the updater.
        f.form->Btn_Update->click();
        QCOMPARE(f.prompter.questions.size(), 1);
        QCOMPARE(f.launcher.started.size(), 1);
    }
    // The job cannot be written (a folder stands in its place): told, the updater not started.
    {
        Fixture f;
        // A folder at the job's path makes writing the file fail.
        QVERIFY(QDir().mkdir(f.state.workspace.updateJobFile()));
        f.show();
        f.form->Btn_Update->click();
        QCOMPARE(f.prompter.errors.size(), 1);
        QVERIFY(f.prompter.errors.constFirst().startsWith(u"Ethernet_Update.xml: the file cannot be written"_s));
        QVERIFY(f.launcher.started.isEmpty());
    }
    // No updater beside the executable: told by name instead of silence; the job is written.
    {
        Fixture f;
        QVERIFY(QFile::remove(f.state.workspace.updaterProgram()));
        f.show();
        f.form->Btn_Update->click();
        QCOMPARE(f.prompter.errors.size(), 1);
        QVERIFY(f.prompter.errors.constFirst().contains(u"the updater programme is not there"_s));
        // The job is written before the updater is looked for, so it exists even though nothing
        // was started.
        QVERIFY(!f.job().isEmpty());
        QVERIFY(f.launcher.started.isEmpty());
    }
}

// An installed configurator's workspace is the user's own, apart from the updater's folder:
// the updater gets the job's path as its one argument.
void TestBootForm::updaterElsewhereIsGivenTheJobPath()
{
    Fixture f;
    QTemporaryDir libexec;
    // The folder name contains a space, so the job path argument has to arrive quoted.
    f.state.workspace.Updater_Dir = QDir::toNativeSeparators(libexec.filePath(u"tessaro tools"_s));
    QVERIFY(QDir().mkpath(f.state.workspace.Updater_Dir));
    // touch is static, so it can create the relocated updater with the same permissions as the
    // fixture's own.
    Fixture::touch(f.state.workspace.updaterProgram(), QFile::ExeOwner | QFile::ReadOwner | QFile::WriteOwner);
    f.show();
    f.setAddress({u"127"_s, u"0"_s, u"0"_s, u"1"_s});
    f.form->Btn_Update->click();
    QVERIFY(f.prompter.errors.isEmpty());
    QVERIFY(!f.job().isEmpty());
    // An updater outside the workspace gets the job path, quoted, as its one argument after the
    // space.
    QCOMPARE(f.launcher.started,
             QStringList{f.state.workspace.updaterProgram() + u' ' + quotedArgument(f.state.workspace.updateJobFile())});
}

// QTEST_MAIN builds a full application, which the widget tests need for windows, focus and key
// events.
QTEST_MAIN(TestBootForm)
#include "tst_boot_form.moc"
