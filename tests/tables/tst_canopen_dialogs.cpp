// SPDX-License-Identifier: MIT
// The three CANopen dialogs offscreen, one case each: what OK writes, what Cancel keeps, the
// error box, the pages and the copied flags, the check boxes, and files that cannot be loaded.
#include "tables/canopen_dialogs.h"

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

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

enum Which { Server, Client, Pdo };

struct Fixture {
    QTemporaryDir dir;
    Messages messages;
    Settings settings;
    ProjectState project;
    RecordingPrompter prompter;
    QStringList clipboard;
    std::unique_ptr<CanopenTableDialog> dialog;
    QString path;

    explicit Fixture(int which)
    {
        messages.Fill_Default_Messages();
        project.Project_Dir = dir.path();
        project.Set_Files();
        switch (which) {
        case Server:
            dialog = std::make_unique<TFSet_SDO_Server_Access>(messages, settings, project.files, prompter, clipboard);
            path = project.files.File_SDO_Server;
            break;
        case Client:
            dialog = std::make_unique<TFSet_SDO_Client_Access>(messages, settings, project.files, prompter, clipboard);
            path = project.files.File_SDO_Client;
            break;
        default:
            dialog = std::make_unique<TFSet_PDO_Access>(messages, settings, project.files, prompter, clipboard);
            path = project.files.File_PDO;
            break;
        }
    }
    void show()
    {
        dialog->open();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Types a row's cells from column 1 as the user would commit them.
    void type(TableGridView *view, int row, const QStringList &cells)
    {
        for (int column = 1; column <= cells.size(); ++column) {
            const QModelIndex index = view->model()->index(row - 1, column);
            if (view->gridModel()->column(column).kind == CellKind::CheckBox) {
                if (cells.at(column - 1).isEmpty())
                    continue; // never touched
                const Qt::CheckState state = cells.at(column - 1) == u"Y"_s ? Qt::Checked : Qt::Unchecked;
                QVERIFY(view->model()->setData(index, state, Qt::CheckStateRole));
            } else {
                QVERIFY(view->model()->setData(index, cells.at(column - 1), Qt::EditRole));
            }
        }
    }
    QStringList row(TableGridView *view, int row) const { return view->gridModel()->grid().row(row); }
};

} // namespace

class TestCanopenDialogs : public QObject
{
    Q_OBJECT

private slots:
    void dialogs_data();
    void dialogs();
    void unusableFiles_data();
    void unusableFiles();
    void failedWriteKeepsTheDialogOpen();
};

void TestCanopenDialogs::dialogs_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QStringList>("first");  // a good row of the first table
    QTest::addColumn<QStringList>("second"); // a good row of the second table, its check box untouched
    QTest::addColumn<int>("badColumn");       // a cell of the second table's row made bad
    QTest::addColumn<QString>("error");
    QTest::addColumn<QByteArray>("saved");   // a part of the file OK writes

    QTest::newRow("SDO server") << int(Server) << u"FSet_SDO_Server_Access"_s << QSize(749, 337)
                                << u"Set SDO Server Access"_s << QStringList{u"SDO in Read"_s, u"SDO in Write"_s}
                                << QStringList{u"0x2000"_s, u"1"_s, u"1"_s, u"7"_s, u"x"_s}
                                << QStringList{u"$3000"_s, u"0"_s, u"2"_s, u"8"_s, u"9"_s, u""_s, u""_s, u"Speed"_s}
                                << 5 << u"Error row 1!! [SDO in Write] Address Byte2 must be between 0 and 1499"_s
                                << QByteArray(R"(<SDO_Write><row Index="$3000" SubIndex="0" NByte="2" )"
                                              R"(Address_B1="8" Address_B2="9" Address_B3="" Address_B4="" )"
                                              R"(Mnemonic="Speed"></row></SDO_Write>)");
    QTest::newRow("SDO client") << int(Client) << u"FSet_SDO_Client_Access"_s << QSize(798, 337)
                                << u"Set SDO Client Access"_s << QStringList{u"SDO Read"_s, u"SDO Write"_s}
                                << QStringList{u"5"_s, u"0x1000"_s, u"0"_s, u"1"_s, u"100"_s, u"3"_s}
                                << QStringList{u"6"_s, u"0x6000"_s, u"1"_s, u"1"_s, u"0"_s, u""_s, u"4"_s}
                                << 5 << u"Error row 1!! [SDO Write] Poll Time must be between 0 and 100000000"_s
                                << QByteArray(R"(<row Device_ID="6" Index="0x6000" SubIndex="1" NByte="1" )"
                                              R"(Poll_Time="0" On_Change="" Address_B1="4" Address_B2="" )");
    QTest::newRow("PDO") << int(Pdo) << u"FSet_PDO_Access"_s << QSize(798, 337) << u"Set PDO Access"_s
                         << QStringList{u"Receive PDO"_s, u"Transmit PDO"_s}
                         << QStringList{u"0x181"_s, u"1"_s, u"0"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                        u"100"_s}
                         << QStringList{u"0x201"_s, u"2"_s, u"10"_s, u"11"_s, u""_s, u""_s, u""_s, u""_s, u""_s,
                                        u""_s, u"50"_s}
                         << 1 << u"Error row 1!! [Transmit PDO] COB-ID must be between 0x000 and 0x7FF"_s
                         << QByteArray(R"(<Transmit_PDO><row COB-ID="0x201" Dimension="2" Address_B1="10" )");
}

void TestCanopenDialogs::dialogs()
{
    QFETCH(int, which);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QString, caption);
    QFETCH(QStringList, pages);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(int, badColumn);
    QFETCH(QString, error);
    QFETCH(QByteArray, saved);
    Fixture f(which);
    CanopenTableDialog *d = f.dialog.get();
    QCOMPARE(d->objectName(), name);
    QCOMPARE(d->size(), size);
    QCOMPARE(d->windowTitle(), caption);
    QCOMPARE((QStringList{d->PageControl1->tabText(0), d->PageControl1->tabText(1)}), pages);

    // Cancel writes nothing; the next showing starts on the first page with the file's content.
    f.show();
    f.type(d->sga, 1, first);
    d->PageControl1->setCurrentIndex(1);
    d->Btn_Cancel->click();
    QVERIFY(!QFile::exists(f.path));
    f.show();
    QCOMPARE(d->PageControl1->currentIndex(), 0);
    QCOMPARE(f.row(d->sga, 1).constFirst(), QString());

    // The first broken rule in the error box; nothing written, the dialog stays open.
    f.type(d->sga, 1, first);
    f.type(d->sgb, 1, second);
    const QString good = f.row(d->sgb, 1).at(badColumn - 1);
    d->sgb->model()->setData(d->sgb->model()->index(0, badColumn), u"-1"_s);
    d->Btn_OK->click();
    QCOMPARE(f.prompter.errors, QStringList{error});
    QVERIFY(d->isVisible());
    QVERIFY(!QFile::exists(f.path));

    // Copy on the first page, paste on the second: refused with 1502.
    f.prompter.errors.clear();
    d->sga->setCurrentIndex(d->sga->model()->index(0, 1));
    d->Btn_CopyRowClick();
    d->PageControl1->setCurrentIndex(1);
    d->sgb->setCurrentIndex(d->sgb->model()->index(1, 1));
    d->Btn_PasteRowClick();
    QCOMPARE(f.prompter.errors, QStringList{u"Error!!! Copy a valid row before Paste it"_s});
    QCOMPARE(f.row(d->sgb, 2).constFirst(), QString());

    // Corrected, OK writes the file and closes; reopening shows every row as left, the
    // untouched check box as an empty text, shown unticked; a tick stores "Y", an untick "N".
    d->sgb->model()->setData(d->sgb->model()->index(0, badColumn), good);
    const CanopenGrids typed = d->grids();
    d->Btn_OK->click();
    QCOMPARE(f.prompter.errors, QStringList{u"Error!!! Copy a valid row before Paste it"_s});
    QVERIFY(!d->isVisible());
    QVERIFY2(fileBytes(f.path).contains(saved), fileBytes(f.path).constData());
    f.show();
    QVERIFY(d->grids() == typed);
    const QList<int> boxes = d->sgb->gridModel()->grid().description().checkBoxColumns;
    for (int column : boxes) {
        QCOMPARE(f.row(d->sgb, 1).at(column - 1), QString());
        const QModelIndex box = d->sgb->model()->index(0, column);
        QCOMPARE(box.data(Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Unchecked);
        d->sgb->model()->setData(box, Qt::Checked, Qt::CheckStateRole);
        QCOMPARE(f.row(d->sgb, 1).at(column - 1), u"Y"_s);
        d->sgb->model()->setData(box, Qt::Unchecked, Qt::CheckStateRole);
        QCOMPARE(f.row(d->sgb, 1).at(column - 1), u"N"_s);
    }

    // Delete asks with the dialog's own question and the row number.
    d->PageControl1->setCurrentIndex(1);
    d->sgb->setCurrentIndex(d->sgb->model()->index(0, 1));
    f.prompter.answerYes = false;
    d->Btn_DelRowClick();
    QCOMPARE(f.prompter.questions.constLast(), u"Are you sure to delete the Row number 1"_s);
    QCOMPARE(f.row(d->sgb, 1).constFirst(), typed[1].cell(1, 1));
    f.prompter.answerYes = true;
    d->Btn_DelRowClick();
    QCOMPARE(f.row(d->sgb, 1).constFirst(), QString());
}

void TestCanopenDialogs::unusableFiles_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");   // part of the error box, empty for none
    QTest::addColumn<QString>("warning"); // part of the warning box, empty for none
    QTest::addColumn<int>("rows");        // first-table rows shown

    QTest::newRow("server not well-formed") << int(Server) << QByteArray("<SDO_Server_CANopen><SDO_Read>")
                                            << u"not well-formed"_s << QString() << 0;
    QTest::newRow("client list missing")
        << int(Client) << QByteArray(R"(<SDO_Client_CANopen><SDO_Read><row Device_ID="1"/></SDO_Read></SDO_Client_CANopen>)")
        << u"SDO_Write"_s << QString() << 0;
    QTest::newRow("PDO rows beyond the table")
        << int(Pdo)
        << "<PDO_CANopen><Receive_PDO>" + QByteArray(R"(<row COB-ID="1"/>)").repeated(31)
               + "</Receive_PDO><Transmit_PDO/></PDO_CANopen>"
        << QString() << u"Only the rows the tables hold were loaded"_s << 30;
}

// A file the dialog cannot show in full is told, naming the file, and stays untouched until OK.
void TestCanopenDialogs::unusableFiles()
{
    QFETCH(int, which);
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    QFETCH(QString, warning);
    QFETCH(int, rows);
    Fixture f(which);
    writeFile(f.path, file);
    f.show();
    const QString fileName = QFileInfo(f.path).fileName();
    QCOMPARE(f.prompter.errors.size(), error.isEmpty() ? 0 : 1);
    QCOMPARE(f.prompter.warnings.size(), warning.isEmpty() ? 0 : 1);
    const QString told = error.isEmpty() ? f.prompter.warnings.value(0) : f.prompter.errors.value(0);
    QVERIFY2(told.contains(error.isEmpty() ? warning : error) && told.contains(fileName), qPrintable(told));
    QCOMPARE(usedRowCount(f.dialog->sga->gridModel()->grid()), rows);
    QCOMPARE(fileBytes(f.path), file);
}

// A write that fails is told; the dialog stays open and the old file is kept.
void TestCanopenDialogs::failedWriteKeepsTheDialogOpen()
{
    Fixture f(Server);
    QVERIFY(QDir().mkpath(f.path)); // a folder where the file should be
    f.show();
    f.prompter.errors.clear();
    f.dialog->Btn_OK->click();
    QCOMPARE(f.prompter.errors.size(), 1);
    QVERIFY2(f.prompter.errors.constFirst().contains(u"SDO_Server_CANopen.xml"_s), qPrintable(f.prompter.errors.constFirst()));
    QVERIFY(f.dialog->isVisible());
    QVERIFY(QFileInfo(f.path).isDir());
}

QTEST_MAIN(TestCanopenDialogs)
#include "tst_canopen_dialogs.moc"
