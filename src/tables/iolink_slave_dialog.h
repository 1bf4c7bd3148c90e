// SPDX-License-Identifier: MIT
// The IO-Link dialog: the input and output process data and the variables of the converter's
// IO-Link side, on nested pages, kept in IOLink_Slave.xml.
#pragma once

#include "tables/iolink_slave_tables.h"
#include "widgets/access_table_dialog.h"

class QTabWidget;
class QWidget;
struct ProjectFiles;

class TFIOLinkSlave final : public AccessTableDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFIOLinkSlave)

public:
    static constexpr int ClientWidth = 1300;
    static constexpr int ClientHeight = 337;

    // files gives the path of IOLink_Slave.xml at every showing and OK; it and the other
    // references belong to the programme and outlive the dialog.
    TFIOLinkSlave(const Messages &messages, const Settings &settings, const ProjectFiles &files, Prompter &prompter,
                  QStringList &rowClipboard, QWidget *parent = nullptr);

    void Set_Lang() override;

    // The tables as they stand.
    [[nodiscard]] IOLinkTables tables() const;

    QTabWidget *PageControl1 = nullptr;
    QWidget *TS_ProcessData = nullptr;
    QWidget *TS_Variables = nullptr;
    QTabWidget *PC_ProcessData = nullptr;
    QWidget *TS_PD_Input = nullptr;
    QWidget *TS_PD_Output = nullptr;
    TableGridView *ACG_ProcessData_In = nullptr;
    TableGridView *ACG_ProcessData_Out = nullptr;
    TableGridView *ACG_Variable = nullptr;

    // Recompute the Position and Start Bit cells of one process data table.
    void Compile_Input_Pos_Bit();
    void Compile_Output_Pos_Bit();

protected:
    [[nodiscard]] int visibleTable() const override;
    void showTable(int index) override;
    [[nodiscard]] QString deleteQuestion() const override;
    [[nodiscard]] std::optional<QString> Controllo_dati() const override;
    [[nodiscard]] FileResult saveTables() override;
    void rowsChanged(int index) override;
    void loadTables() override;

private:
    // A committed edit of a process data cell: a Length brings its defaults and a new packing,
    // an Enable click a new packing.
    void processDataEdited(TableGridView *view, int row, int column);
    void setTables(const IOLinkTables &tables);

    const ProjectFiles &m_files;
};
