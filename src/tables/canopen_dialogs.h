// SPDX-License-Identifier: MIT
// The CANopen dialogs: the SDO server, SDO client and PDO tables, each two grids on two pages
// (sga on the first, sgb on the second) over one project file. One dialog class does the work;
// the three windows differ only in their form description.
#pragma once

#include "tables/canopen_tables.h"
#include "widgets/access_table_dialog.h"

#include <array>

class QTabWidget;
class QWidget;
struct ProjectFiles;

class CanopenTableDialog : public AccessTableDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CanopenTableDialog)

public:
    // What one CANopen window is: its name, client size, texts, pages, delete question and file.
    struct Form {
        const char *objectName;
        int width;
        int height;
        Texts texts;
        std::array<const char *, 2> pageNames;
        std::array<int, 2> pageCaptions; // catalogue numbers
        int deleteQuestion;              // catalogue number; the row number follows it
        const CanopenDocument &document;
    };

    // files gives the file's path at every showing and OK; it and the other references belong
    // to the programme and outlive the dialog.
    CanopenTableDialog(const Form &form, const Messages &messages, const Settings &settings, const ProjectFiles &files,
                       Prompter &prompter, QStringList &rowClipboard, QWidget *parent = nullptr);

    void Set_Lang() override;

    // The grids as they stand, first page first.
    [[nodiscard]] CanopenGrids grids() const;

    QTabWidget *PageControl1 = nullptr;
    TableGridView *sga = nullptr; // the first page's table (Read, Receive)
    TableGridView *sgb = nullptr; // the second page's table (Write, Transmit)
    [[nodiscard]] QWidget *page(int index) const;

protected:
    [[nodiscard]] int visibleTable() const override;
    void showTable(int index) override;
    [[nodiscard]] QString deleteQuestion() const override;
    [[nodiscard]] std::optional<QString> Controllo_dati() const override;
    [[nodiscard]] FileResult saveTables() override;
    // Every showing: the first page, the grids reset, then the file read into them.
    void loadTables() override;

private:
    void setGrids(const CanopenGrids &grids);

    const Form &m_form;
    const ProjectFiles &m_files;
};

// Step "Set SDO Server": SDO_Server_CANopen.xml, pages TS_SDO_Read and TS_SDO_Write.
class TFSet_SDO_Server_Access final : public CanopenTableDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFSet_SDO_Server_Access)
public:
    static const Form form;
    TFSet_SDO_Server_Access(const Messages &messages, const Settings &settings, const ProjectFiles &files,
                            Prompter &prompter, QStringList &rowClipboard, QWidget *parent = nullptr)
        : CanopenTableDialog(form, messages, settings, files, prompter, rowClipboard, parent)
    {
    }
    QWidget *const TS_SDO_Read = page(0);
    QWidget *const TS_SDO_Write = page(1);
};

// Step "Set SDO Client": SDO_Client_CANopen.xml, pages TS_SDO_Read and TS_SDO_Write.
class TFSet_SDO_Client_Access final : public CanopenTableDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFSet_SDO_Client_Access)
public:
    static const Form form;
    TFSet_SDO_Client_Access(const Messages &messages, const Settings &settings, const ProjectFiles &files,
                            Prompter &prompter, QStringList &rowClipboard, QWidget *parent = nullptr)
        : CanopenTableDialog(form, messages, settings, files, prompter, rowClipboard, parent)
    {
    }
    QWidget *const TS_SDO_Read = page(0);
    QWidget *const TS_SDO_Write = page(1);
};

// Step "Set PDO Access": PDO_CANopen.xml, pages TS_Receive_PDO and TS_Transmit_PDO.
class TFSet_PDO_Access final : public CanopenTableDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFSet_PDO_Access)
public:
    static const Form form;
    TFSet_PDO_Access(const Messages &messages, const Settings &settings, const ProjectFiles &files, Prompter &prompter,
                     QStringList &rowClipboard, QWidget *parent = nullptr)
        : CanopenTableDialog(form, messages, settings, files, prompter, rowClipboard, parent)
    {
    }
    QWidget *const TS_Receive_PDO = page(0);
    QWidget *const TS_Transmit_PDO = page(1);
};
