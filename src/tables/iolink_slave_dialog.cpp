// SPDX-License-Identifier: MIT
#include "tables/iolink_slave_dialog.h"

#include "common/conversions.h"
#include "common/problem_texts.h"
#include "messages/messages.h"
#include "project/project.h"
#include "tables/table_engine.h"
#include "tables/table_grid_model.h"
#include "widgets/prompter.h"
#include "widgets/table_grid_view.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Table numbers in the order the tables are added and checked.
enum Table { Input = 0, Output = 1, Variables = 2 };

// The delete question of the IO-Link tables; the catalogue's entry of the PDO table holds the same text.
constexpr int DeleteQuestionMessage = 2891;

// The model and the view are both children of page, and the layout built with page installs itself
// on it, so the view fills the page with no margins. The layout description is moved into the
// model.
TableGridView *addGrid(QWidget *page, GridLayout layout, const Messages &messages, const QString &name)
{
    auto *model = new TableGridModel(std::move(layout), messages, page);
    auto *view = new TableGridView(model, page);
    view->setObjectName(name);
    auto *box = new QVBoxLayout(page);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(view);
    return view;
}

// The tab starts with no caption. The outer captions come from Set_Lang and the inner ones from
// the constructor.
QWidget *addPage(QTabWidget *pages, const QString &name)
{
    auto *page = new QWidget(pages);
    page->setObjectName(name);
    pages->addTab(page, QString());
    return page;
}

} // namespace

TFIOLinkSlave::TFIOLinkSlave(const Messages &messages, const Settings &settings, const ProjectFiles &files,
                             Prompter &prompter, QStringList &rowClipboard, QWidget *parent)
    : AccessTableDialog(messages, settings, prompter, rowClipboard, {1700, 1701, 1702, 1708}, ClientWidth,
                        ClientHeight, parent),
      m_files(files)
{
    setObjectName(u"FIOLinkSlave"_s);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(pageArea());
    TS_ProcessData = addPage(PageControl1, u"TS_ProcessData"_s);
    TS_Variables = addPage(PageControl1, u"TS_Variables"_s);

    PC_ProcessData = new QTabWidget(TS_ProcessData);
    PC_ProcessData->setObjectName(u"PC_ProcessData"_s);
    auto *box = new QVBoxLayout(TS_ProcessData);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(PC_ProcessData);
    TS_PD_Input = addPage(PC_ProcessData, u"TS_PD_Input"_s);
    TS_PD_Output = addPage(PC_ProcessData, u"TS_PD_Output"_s);
    // These two captions are the dialog's own, in every language.
    PC_ProcessData->setTabText(0, u"Process Data - Input"_s);
    PC_ProcessData->setTabText(1, u"Process Data - Output"_s);

    ACG_ProcessData_In = addGrid(TS_PD_Input, ioLinkProcessDataLayout(true), messages, u"ACG_ProcessData_In"_s);
    ACG_ProcessData_Out = addGrid(TS_PD_Output, ioLinkProcessDataLayout(false), messages, u"ACG_ProcessData_Out"_s);
    ACG_Variable = addGrid(TS_Variables, ioLinkVariableLayout(), messages, u"ACG_Variable"_s);
    // The order of addTable must match the Table enum (Input 0, Output 1, Variables 2):
    // visibleTable, showTable and rowsChanged exchange those numbers.
    addTable(ACG_ProcessData_In);
    addTable(ACG_ProcessData_Out);
    addTable(ACG_Variable);
    // Only the two process data grids react to edits; the variables table has no packing to
    // recompute.
    for (TableGridView *view : {ACG_ProcessData_In, ACG_ProcessData_Out}) {
        connect(view->gridModel(), &TableGridModel::cellEdited, this,
                [this, view](int row, int column) { processDataEdited(view, row, column); });
    }

    // Set_Lang runs last because it finds the outer tabs by their page widgets, which must exist
    // by then.
    PageControl1->setCurrentWidget(TS_ProcessData);
    PC_ProcessData->setCurrentWidget(TS_PD_Input);
    Set_Lang();
}

void TFIOLinkSlave::Set_Lang()
{
    AccessTableDialog::Set_Lang();
    // indexOf looks each tab up by its page, so the captions follow the pages wherever they sit.
    PageControl1->setTabText(PageControl1->indexOf(TS_Variables), m_messages[1714]);
    PageControl1->setTabText(PageControl1->indexOf(TS_ProcessData), m_messages[1715]);
}

IOLinkTables TFIOLinkSlave::tables() const
{
    return {ACG_ProcessData_In->gridModel()->grid(), ACG_ProcessData_Out->gridModel()->grid(),
            ACG_Variable->gridModel()->grid()};
}

void TFIOLinkSlave::setTables(const IOLinkTables &tables)
{
    ACG_ProcessData_In->gridModel()->setGrid(tables.input);
    ACG_ProcessData_Out->gridModel()->setGrid(tables.output);
    ACG_Variable->gridModel()->setGrid(tables.variables);
}

void TFIOLinkSlave::Compile_Input_Pos_Bit()
{
    TableGridModel *model = ACG_ProcessData_In->gridModel();
    Compile_Pos_Bit(model->grid());
    // The whole capacity, rows 1 to rowCapacity, is announced because a new packing can move the
    // cells of any row.
    model->gridChanged(1, model->grid().rowCapacity());
}

void TFIOLinkSlave::Compile_Output_Pos_Bit()
{
    TableGridModel *model = ACG_ProcessData_Out->gridModel();
    Compile_Pos_Bit(model->grid());
    model->gridChanged(1, model->grid().rowCapacity());
}

int TFIOLinkSlave::visibleTable() const
{
    // Any inner page other than the output one counts as Input.
    if (PageControl1->currentWidget() == TS_Variables)
        return Variables;
    return PC_ProcessData->currentWidget() == TS_PD_Output ? Output : Input;
}

void TFIOLinkSlave::showTable(int index)
{
    if (index == Variables) {
        PageControl1->setCurrentWidget(TS_Variables);
        return;
    }
    // A process data table needs both levels switched: the outer page first, then the inner tab.
    PageControl1->setCurrentWidget(TS_ProcessData);
    PC_ProcessData->setCurrentWidget(index == Output ? TS_PD_Output : TS_PD_Input);
}

QString TFIOLinkSlave::deleteQuestion() const
{
    // The same text for every table and row, with nothing appended.
    return m_messages[DeleteQuestionMessage];
}

std::optional<QString> TFIOLinkSlave::Controllo_dati() const
{
    // Only the text of the failure is passed on; the free check gets the decimal separator so it
    // can read the scaled values.
    if (const std::optional<TableCheckFailure> failure = ::Controllo_dati(tables(), m_messages, Get_Decimal_Separator()))
        return failure->text;
    return std::nullopt;
}

FileResult TFIOLinkSlave::saveTables()
{
    // The path is read at every save, so it follows the project currently loaded.
    const QString &path = m_files.File_IOLink_Slave;
    const FileResult written = writeTableFile<IOLinkSlaveFile>(path, ioLinkDataFrom(tables()));
    if (!written.ok)
        return {false, Problem::unwritable(path, written.error)};
    return written;
}

// Index 2, Variables, needs nothing, since its positions are not packed here.
void TFIOLinkSlave::rowsChanged(int index)
{
    // A deleted or pasted row moves the packing of its process data table.
    if (index == Input)
        Compile_Input_Pos_Bit();
    else if (index == Output)
        Compile_Output_Pos_Bit();
}

void TFIOLinkSlave::processDataEdited(TableGridView *view, int row, int column)
{
    TableGridModel *model = view->gridModel();
    // For a Length edit the packing is recomputed before fillLengthDefaults fills the row. Edits
    // to any column other than Length or Enable return early and announce no change.
    if (column == ProcessDataColumn::Length) {
        Compile_Pos_Bit(model->grid());
        fillLengthDefaults(model->grid(), row);
    } else if (column == ProcessDataColumn::Enable) {
        Compile_Pos_Bit(model->grid());
    } else {
        return;
    }
    model->gridChanged(1, model->grid().rowCapacity());
}

void TFIOLinkSlave::loadTables()
{
    // The tables are reset first, so any read that is neither Loaded nor TooManyRows leaves them
    // empty. tellLoadProblem then gets the result whatever its status.
    setTables(IOLinkTables{});
    const QString &path = m_files.File_IOLink_Slave;
    const IOLinkSlaveReadResult read = readTableFile<IOLinkSlaveFile>(path);
    if (read.status == ReadStatus::Loaded || read.status == ReadStatus::TooManyRows)
        setTables(ioLinkTablesFrom(read.data));
    tellLoadProblem(read);
}
