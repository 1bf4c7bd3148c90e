// SPDX-License-Identifier: MIT
// tessaro-tables-bench: times the IO-Link dialog with its three tables full (512 rows each):
// the showing that loads IOLink_Slave.xml, OK (checks and save), and the model's cost of one
// edit (a Length typed, an Enable clicked: each repacks the table); then the three CANopen
// dialogs with both tables full (500, 256 and 30 rows each), shown and OK. A programme to run
// by hand, not a test.
#include "bench_figures.h"
#include "messages/messages.h"
#include "project/project.h"
#include "project/settings.h"
#include "tables/canopen_dialogs.h"
#include "tables/iolink_slave_dialog.h"
#include "tables/table_engine.h"
#include "tables/table_grid_model.h"
#include "widgets/prompter.h"
#include "widgets/table_grid_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Error and warning texts go to stderr instead of boxes. Every question gets yes, and both pickers
// return an empty string.
class SilentPrompter final : public Prompter
{
public:
    void showError(const QString &text) override { std::fprintf(stderr, "error box: %s\n", qPrintable(text)); }
    void showWarning(const QString &text) override { std::fprintf(stderr, "warning box: %s\n", qPrintable(text)); }
    bool askYesNo(const QString &) override { return true; }
    QString pickSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    QString pickFolder(const QString &) override { return {}; }
};

// Three full tables that pass every check.
IOLinkSlaveData fullTables()
{
    IOLinkSlaveData data;
    // Each pass appends one input item, one output item and one variable, so all three lists reach
    // IOLinkRowCapacity rows.
    for (int i = 0; i < IOLinkRowCapacity; ++i) {
        IOLinkProcessDataRow item;
        item.Enable = u"Y"_s;
        item.Name = u"Item %1"_s.arg(i);
        item.Length = u"2"_s;
        // A comma serves as the decimal separator in this gradient.
        item.Gradient = u"1,5"_s;
        item.Offset = u"0"_s;
        item.UnitCode = u"1000"_s;
        // 2-bit items packed four to a byte: row i lands at byte i * 2 / 8, bit i * 2 % 8. Row 5
        // is byte 1, bit 2.
        item.Position = QString::number(i * 2 / 8);
        item.StartBit = QString::number(i * 2 % 8);
        item.Description = u"Description of item %1"_s.arg(i);
        item.Mnemonic = u"I%1"_s.arg(i);
        data.Process_Data_Input.append(item);
        data.Process_Data_Output.append(item);

        IOLinkVariableRow variable;
        variable.Enable = u"Y"_s;
        variable.Index = QString::number(100 + i);
        variable.Name = u"Variable %1"_s.arg(i);
        variable.Access = u"Read Write"_s;
        variable.Length = u"16"_s;
        variable.Gradient = u"1"_s;
        variable.Offset = u"0"_s;
        variable.UnitCode = u"1000"_s;
        variable.DefaultValue = u"0"_s;
        // Variables start at byte 128 and take two bytes each, the same for Read and Write.
        variable.PositionRead = QString::number(128 + i * 2);
        variable.StartBitRead = u"0"_s;
        variable.PositionWrite = QString::number(128 + i * 2);
        variable.StartBitWrite = u"0"_s;
        variable.Description = u"Description %1"_s.arg(i);
        variable.Mnemonic = u"V%1"_s.arg(i);
        data.Variables.append(variable);
    }
    return data;
}

// Both tables of a CANopen document full of rows that pass every check: "1" in every cell but
// the key, the SDO indices and the Mnemonic.
CanopenGrids fullGrids(const CanopenDocument &document)
{
    // Rows are 1-based here; each grid is filled from row 1 to its rowCapacity.
    CanopenGrids grids = emptyGrids(document.tables);
    for (TableGrid &grid : grids) {
        for (int row = 1; row <= grid.rowCapacity(); ++row) {
            QStringList cells(grid.lastColumn(), u"1"_s);
            // The first cell becomes 1 to 127, cycling with the row. For the SDO server, the hex
            // index below replaces it.
            cells.first() = QString::number(row % 127 + 1);
            if (&document == &sdoServerDocument())
                cells.first() = u"0x%1"_s.arg(0x2000 + row, 0, 16);
            if (&document == &sdoClientDocument())
                cells[1] = u"0x%1"_s.arg(0x2000 + row, 0, 16); // the remote object's index
            cells.last() = u"Object %1"_s.arg(row);
            grid.setRow(row, cells);
        }
    }
    return grids;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    constexpr int Runs = 20;

    QTemporaryDir dir;
    Messages messages;
    messages.Fill_Default_Messages();
    Settings settings;
    ProjectState project;
    project.Project_Dir = dir.path();
    project.Set_Files();
    SilentPrompter prompter;
    QStringList clipboard;
    // Without the full file there is nothing to load, so the programme stops with status 1.
    if (!writeTableFile<IOLinkSlaveFile>(project.files.File_IOLink_Slave, fullTables()).ok)
        return 1;

    // The dialog is built once. Each run opens it again, so every showing reloads
    // IOLink_Slave.xml.
    TFIOLinkSlave dialog(messages, settings, project.files, prompter, clipboard);
    Figures show;
    Figures ok;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        dialog.open();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return 1;
        QCoreApplication::processEvents();
        show.samples.push_back(msSince(timer));

        timer.start();
        // Btn_OKClick runs the checks and the save. The dialog closes only when both succeed,
        // which the visibility test below relies on.
        dialog.Btn_OKClick();
        ok.samples.push_back(msSince(timer));
        if (dialog.isVisible())
            return 1; // a check failed or the save did
    }

    // One edit of a full table, through the model as the grid commits it.
    dialog.open();
    QCoreApplication::processEvents();
    // Edits go to the process data input grid's model, which repacks its table on each change.
    QAbstractItemModel *model = dialog.ACG_ProcessData_In->model();
    Figures length;
    Figures enable;
    for (int run = 0; run < 200; ++run) {
        // Cycles over the rows; with at least 200 rows, every run edits a different row.
        const int row = run % IOLinkRowCapacity;
        QElapsedTimer timer;
        timer.start();
        // Length cycles through 1 to 8, so consecutive runs type different values.
        model->setData(model->index(row, ProcessDataColumn::Length), QString::number(1 + run % 8), Qt::EditRole);
        QCoreApplication::processEvents();
        length.samples.push_back(msSince(timer));

        timer.start();
        // Odd runs check Enable and even runs uncheck it.
        model->setData(model->index(row, ProcessDataColumn::Enable), run % 2 ? Qt::Checked : Qt::Unchecked,
                       Qt::CheckStateRole);
        QCoreApplication::processEvents();
        enable.samples.push_back(msSince(timer));
    }
    // reject closes the dialog without running OK's checks or save.
    dialog.reject();

    // The CANopen dialogs over full files.
    const auto timeCanopen = [&](CanopenTableDialog &canopen, const CanopenDocument &document, Figures &shown,
                                 Figures &confirmed) {
        // document.path is a member pointer into ProjectFiles, so each document saves its full
        // grids to its own file before its dialog is timed.
        if (!document.save(project.files.*document.path, fullGrids(document)).ok)
            return false;
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer timer;
            timer.start();
            canopen.open();
            if (!QTest::qWaitForWindowExposed(&canopen))
                return false;
            QCoreApplication::processEvents();
            shown.samples.push_back(msSince(timer));

            timer.start();
            canopen.Btn_OKClick();
            confirmed.samples.push_back(msSince(timer));
            if (canopen.isVisible())
                return false; // a check failed or the save did
        }
        return true;
    };
    TFSet_SDO_Server_Access server(messages, settings, project.files, prompter, clipboard);
    TFSet_SDO_Client_Access client(messages, settings, project.files, prompter, clipboard);
    TFSet_PDO_Access pdo(messages, settings, project.files, prompter, clipboard);
    Figures serverShow, serverOk, clientShow, clientOk, pdoShow, pdoOk;
    // || stops at the first dialog that fails, leaving the later ones untimed.
    if (!timeCanopen(server, sdoServerDocument(), serverShow, serverOk)
        || !timeCanopen(client, sdoClientDocument(), clientShow, clientOk)
        || !timeCanopen(pdo, pdoDocument(), pdoShow, pdoOk))
        return 1;

    // All figures are printed only after every measurement, so no printing falls inside a timed
    // span.
    std::printf("%-42s %5s %10s %10s %10s\n", "measurement", "runs", "median ms", "min ms", "max ms");
    show.print("IO-Link dialog shown, 3 x 512 rows");
    ok.print("OK: checks and save, 3 x 512 rows");
    length.print("Length typed in a full table");
    enable.print("Enable clicked in a full table");
    serverShow.print("SDO server dialog shown, 2 x 500 rows");
    serverOk.print("OK: checks and save, 2 x 500 rows");
    clientShow.print("SDO client dialog shown, 2 x 256 rows");
    clientOk.print("OK: checks and save, 2 x 256 rows");
    pdoShow.print("PDO dialog shown, 2 x 30 rows");
    pdoOk.print("OK: checks and save, 2 x 30 rows");
    // The budgets are printed text only; nothing here compares the figures against them.
    std::printf("budgets: shown under 100 ms, OK under 50 ms\n");
    return 0;
}
