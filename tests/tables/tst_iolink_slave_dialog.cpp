// SPDX-License-Identifier: MIT
// The IO-Link dialog offscreen: what OK writes, what Cancel keeps, the error box, the pages,
// the packing after edits, the row buttons and files that cannot be loaded.
#include "tables/iolink_slave_dialog.h"

#include "messages/messages.h"
#include "project/project.h"
#include "project/settings.h"
#include "support/test_doubles.h"
#include "support/test_files.h"
#include "tables/table_grid_model.h"
#include "widgets/table_grid_view.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

namespace P = ProcessDataColumn;
namespace V = VariableColumn;

// Each test builds its own Fixture, so every test starts with fresh messages, settings, an empty
// temporary project folder and a new dialog. The dialog is declared last, so it is destroyed
// first, before the objects it was given by reference.
struct Fixture {
    QTemporaryDir dir;
    Messages messages;
    Settings settings;
    ProjectState project;
    // The tests read what the dialog reported through this object's errors, warnings and questions
    // lists, and set answerYes before a step that asks.
    RecordingPrompter prompter;
    QStringList clipboard;
    std::unique_ptr<TFIOLinkSlave> dialog;

    Fixture()
    {
        // The catalogue is filled before the dialog is built, so the error and question texts the
        // tests compare are the default ones.
        messages.Fill_Default_Messages();
        project.Project_Dir = dir.path();
        // Set_Files runs only after Project_Dir is set. path() then reads File_IOLink_Slave, which
        // the Cancel test expects not to exist while nothing has been written.
        project.Set_Files();
        dialog = std::make_unique<TFIOLinkSlave>(messages, settings, project.files, prompter, clipboard);
    }
    QString path() const { return project.files.File_IOLink_Slave; }
    void show()
    {
        // open() returns at once, so the test goes on while the dialog is shown. A failed QVERIFY
        // here returns only from show(), but it still marks the test failed.
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Types text into a cell as the user would commit it.
    void type(TableGridView *view, int row, int column, const QString &text)
    {
        // Rows here are 1-based like the grid, so one is taken off for the model index. The column
        // is passed unchanged, since the tests use the same column numbers for model and grid.
        QVERIFY(view->model()->setData(view->model()->index(row - 1, column), text, Qt::EditRole));
    }
    QString cell(TableGridView *view, int row, int column) const
    {
        // Reads the grid behind the view directly with the 1-based row, without going through the
        // model.
        return view->gridModel()->grid().cell(row, column);
    }
};

// The exact bytes OK writes when every table is empty: each list element is present though empty,
// and the version comment follows the root.
const QByteArray EmptyIOLinkFile = "<IOLinkSlave><Variables></Variables><Process_Data><Process_Data_Input></Process_Data_Input>"
                             "<Process_Data_Output></Process_Data_Output></Process_Data></IOLinkSlave>"
                             "<!--SW_VERSION = 1.003-->";

} // namespace

class TestIOLinkSlaveDialog : public QObject
{
    Q_OBJECT

private slots:
    void okWritesAndReopens();
    void brokenRuleKeepsTheDialogOpen();
    void cancelWritesNothingAndPagesStay();
    void rowButtons();
    void showsTheAskedRowOnce_data();
    void showsTheAskedRowOnce();
    void unusableFiles_data();
    void unusableFiles();
};

void TestIOLinkSlaveDialog::okWritesAndReopens()
{
    Fixture f;
    f.show();
    // With nothing typed, OK must raise no error and write exactly the empty document.
    f.dialog->Btn_OK->click();
    QVERIFY(f.prompter.errors.isEmpty());
    QCOMPARE(fileBytes(f.path()), EmptyIOLinkFile);

    // A typed Length brings the defaults and the packing.
    f.show();
    TableGridView *in = f.dialog->ACG_ProcessData_In;
    f.type(in, 1, P::Name, u"Temp"_s);
    // Row 1 takes 3 bits, bits 0 to 2 of position 0.
    f.type(in, 1, P::Length, u"3"_s);
    f.type(in, 2, P::Name, u"Flag"_s);
    f.type(in, 2, P::Length, u"6"_s);
    // Gradient 1, Offset 0 and Unit Code 1000 are filled in, so the three texts joined read
    // "101000".
    QCOMPARE(f.cell(in, 2, P::Gradient) + f.cell(in, 2, P::Offset) + f.cell(in, 2, P::UnitCode), u"101000"_s);
    // Row 2 starts right after row 1's 3 bits, at bit 3 of position 0.
    QCOMPARE(f.cell(in, 2, P::StartBit), u"3"_s);
    TableGridView *vars = f.dialog->ACG_Variable;
    // Position Read 2 is the first position past the 9 input bits (3 + 6), which fill positions 0
    // and 1. The output table is empty, so Position Write 0 passes, and the comma decimal "1,5" is
    // accepted as well.
    const QStringList variable{u"Y"_s, u"0x40"_s, u"Speed"_s, u"Read Write"_s, u"16"_s, u"1,5"_s, u"0"_s,
                               u"1000"_s, u"7"_s, u"2"_s, u"0"_s, u"0"_s, u"0"_s, u"d"_s, u"m"_s};
    // Element column - 1 of the list belongs to that column, so element 0 is the Enable value a
    // new row already shows. It is used only in the comparison after reopening.
    for (int column = 2; column <= V::Mnemonic; ++column)
        f.type(vars, 1, column, variable.at(column - 1));
    f.dialog->Btn_OK->click();
    QVERIFY2(f.prompter.errors.isEmpty(), qPrintable(f.prompter.errors.join(u'\n')));
    // A successful OK closes the dialog.
    QVERIFY(!f.dialog->isVisible());

    // Reopening loads the file again, so the checks below see what was written, not what was
    // typed.
    f.show();
    QCOMPARE(f.dialog->ACG_Variable->gridModel()->grid().row(1), variable);
    QCOMPARE(f.cell(in, 2, P::Name), u"Flag"_s);
    // Row 3, below the used part, comes back enabled and empty.
    QCOMPARE(f.cell(in, 3, P::Enable), u"Y"_s);
    QCOMPARE(f.cell(in, 3, P::Length), QString());
}

void TestIOLinkSlaveDialog::brokenRuleKeepsTheDialogOpen()
{
    Fixture f;
    // The file holds text that is not XML, so showing reports one error before any rule is
    // checked.
    writeFile(f.path(), "old");
    f.show();
    // A Length with no Name breaks the Name rule of input row 1.
    f.type(f.dialog->ACG_ProcessData_In, 1, P::Length, u"8"_s);
    f.dialog->Btn_OK->click();
    QCOMPARE(f.prompter.errors.size(), 2); // "old" is not well-formed, then the broken rule
    QCOMPARE(f.prompter.errors.last(), u"Error row 1!! [Process Data Input] Name Cannot be Empty"_s);
    // A broken rule keeps the dialog open and leaves the file as it was.
    QVERIFY(f.dialog->isVisible());
    QCOMPARE(fileBytes(f.path()), QByteArray("old"));
}

void TestIOLinkSlaveDialog::cancelWritesNothingAndPagesStay()
{
    Fixture f;
    f.show();
    // A first showing starts on the process data page with the input table in front.
    QCOMPARE(f.dialog->PageControl1->currentWidget(), f.dialog->TS_ProcessData);
    QCOMPARE(f.dialog->PC_ProcessData->currentWidget(), f.dialog->TS_PD_Input);
    f.dialog->PC_ProcessData->setCurrentWidget(f.dialog->TS_PD_Output);
    f.dialog->PageControl1->setCurrentWidget(f.dialog->TS_Variables);
    f.type(f.dialog->ACG_Variable, 1, V::Index, u"100"_s);
    // Cancel writes no file, though a cell was edited.
    f.dialog->Btn_Cancel->click();
    QVERIFY(!QFile::exists(f.path()));

    f.show();
    // The pages chosen before Cancel are kept across showings; the edited cell is not.
    QCOMPARE(f.dialog->PageControl1->currentWidget(), f.dialog->TS_Variables);
    QCOMPARE(f.dialog->PC_ProcessData->currentWidget(), f.dialog->TS_PD_Output);
    QCOMPARE(f.cell(f.dialog->ACG_Variable, 1, V::Index), QString()); // reloaded: the edit is gone
}

void TestIOLinkSlaveDialog::showsTheAskedRowOnce_data()
{
    // The value indexes the views and pages arrays below, which follow the same order.
    QTest::addColumn<int>("table"); // input, output, variables
    QTest::addColumn<int>("row");
    QTest::newRow("input row 3") << 0 << 3;
    // 512 is the last row a table holds.
    QTest::newRow("output row 512") << 1 << 512;
    QTest::newRow("variables row 40") << 2 << 40;
}

void TestIOLinkSlaveDialog::showsTheAskedRowOnce()
{
    QFETCH(int, table);
    QFETCH(int, row);
    Fixture f;
    // The top page is set to the one the asked table is not on, so the request itself has to
    // switch pages.
    f.dialog->PageControl1->setCurrentWidget(table == 2 ? f.dialog->TS_ProcessData : f.dialog->TS_Variables);
    // Called before show(); the row is applied when the dialog is next shown.
    f.dialog->showRowAtNextShowing(table, row);
    f.show();
    TableGridView *views[] = {f.dialog->ACG_ProcessData_In, f.dialog->ACG_ProcessData_Out, f.dialog->ACG_Variable};
    QWidget *pages[] = {f.dialog->TS_PD_Input, f.dialog->TS_PD_Output, f.dialog->TS_Variables};
    QVERIFY(pages[table]->isVisible());
    // currentDataRow is 1-based, like the rows asked for.
    QCOMPARE(views[table]->currentDataRow(), row);
    f.dialog->Btn_Cancel->click();

    // The next showing keeps the pages as they were left and asks for no row.
    views[table]->setCurrentIndex(views[table]->model()->index(0, 1));
    f.show();
    QVERIFY(pages[table]->isVisible());
    // The first showing used up the request, so row 1 stays current.
    QCOMPARE(views[table]->currentDataRow(), 1);
    f.dialog->Btn_Cancel->click();
}

void TestIOLinkSlaveDialog::rowButtons()
{
    Fixture f;
    f.show();
    TableGridView *in = f.dialog->ACG_ProcessData_In;
    // Three rows of 4 bits each sit at 0.0, 0.4 and 1.0.
    for (int row = 1; row <= 3; ++row) {
        f.type(in, row, P::Name, u"Item %1"_s.arg(row));
        f.type(in, row, P::Length, u"4"_s);
    }
    // Delete asks with the row number, then packs the table again.
    in->setCurrentIndex(in->model()->index(0, P::Name));
    f.prompter.answerYes = true;
    // answerYes accepts the question, so the row is removed.
    f.dialog->Btn_DelRowClick();
    QCOMPARE(f.prompter.questions.last(), u"Are you sure to delete the Row number 1"_s);
    QCOMPARE(f.cell(in, 1, P::Name), u"Item 2"_s);
    // Item 2 moves up to row 1 and is repacked from 0.4 to 0.0.
    QCOMPARE(f.cell(in, 1, P::Position) + f.cell(in, 1, P::StartBit), u"00"_s);

    // Copy in the input table, paste in the output table: refused with 1502.
    f.dialog->Btn_CopyRowClick();
    f.dialog->PC_ProcessData->setCurrentWidget(f.dialog->TS_PD_Output);
    f.dialog->Btn_PasteRowClick();
    // The error list holds only this text, so no earlier step raised an error.
    QCOMPARE(f.prompter.errors, QStringList{u"Error!!! Copy a valid row before Paste it"_s});

    // Paste into an empty input row below: pasted without a question, packing recomputed.
    f.dialog->PC_ProcessData->setCurrentWidget(f.dialog->TS_PD_Input);
    // Model row 2 is data row 3, the first empty row once the delete has left two used rows.
    in->setCurrentIndex(in->model()->index(2, P::Name));
    const qsizetype questions = f.prompter.questions.size();
    f.dialog->Btn_PasteRowClick();
    QCOMPARE(f.prompter.questions.size(), questions);
    QCOMPARE(f.cell(in, 3, P::Name), u"Item 2"_s);
    // After rows 1 and 2 of 4 bits each, the pasted row starts at bit 8, which is position 1, bit
    // 0.
    QCOMPARE(f.cell(in, 3, P::Position) + u'.' + f.cell(in, 3, P::StartBit), u"1.0"_s);

    // Insert gives an enabled empty row.
    f.dialog->Btn_InsRowClick();
    // The new row at the current row 3 holds "Y" in Enable and an empty text in each of the other
    // Mnemonic - 1 columns.
    QCOMPARE(in->gridModel()->grid().row(3), QStringList{u"Y"_s} + QStringList(P::Mnemonic - 1));
}

void TestIOLinkSlaveDialog::unusableFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");   // part of the error box, empty for none
    QTest::addColumn<QString>("warning"); // part of the warning box, empty for none
    QTest::addColumn<int>("rows");        // variables shown

    QTest::newRow("not well-formed") << QByteArray("<IOLinkSlave><Variables>") << u"not well-formed"_s << QString() << 0;
    // 513 rows, each with a non-empty Index, one more than the 512 the variables table holds.
    QTest::newRow("more rows than the table")
        << ("<IOLinkSlave><Variables>" + QByteArray(R"(<row Index="100"/>)").repeated(513) + "</Variables></IOLinkSlave>")
        << QString() << u"Only the rows the tables hold were loaded"_s << 512;
}

void TestIOLinkSlaveDialog::unusableFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QFETCH(QString, warning);
    QFETCH(int, rows);
    Fixture f;
    writeFile(f.path(), file);
    f.show();
    // Each case gives at most one error box and at most one warning box.
    QCOMPARE(f.prompter.errors.size(), error.isEmpty() ? 0 : 1);
    if (!error.isEmpty()) {
        QVERIFY2(f.prompter.errors.constFirst().contains(error), qPrintable(f.prompter.errors.constFirst()));
        // The error names the file.
        QVERIFY(f.prompter.errors.constFirst().contains(u"IOLink_Slave.xml"_s));
    }
    QCOMPARE(f.prompter.warnings.size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty())
        QVERIFY2(f.prompter.warnings.constFirst().contains(warning), qPrintable(f.prompter.warnings.constFirst()));
    // A file that is not well-formed fills no rows; the long one fills the table to its last row.
    QCOMPARE(usedRowCount(f.dialog->ACG_Variable->gridModel()->grid()), rows);
    QCOMPARE(fileBytes(f.path()), file); // untouched until OK
}

QTEST_MAIN(TestIOLinkSlaveDialog)
#include "tst_iolink_slave_dialog.moc"
