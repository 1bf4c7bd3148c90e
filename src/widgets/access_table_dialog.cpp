// SPDX-License-Identifier: MIT
#include "widgets/access_table_dialog.h"

#include "common/problem_texts.h"
#include "messages/messages.h"
#include "project/settings.h"
#include "tables/table_grid_model.h"
#include "widgets/prompter.h"
#include "widgets/table_grid_view.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Delete, Insert, Copy and Paste stand at the left of the button panel, OK and Cancel at its right.
constexpr int RowButtonWidth = 100;
constexpr int RowButtonGap = 6;

QPushButton *addRowButton(QFrame *panel, const QString &name, int slot)
{
    auto *button = new QPushButton(panel);
    button->setObjectName(name);
    button->setGeometry(8 + slot * (RowButtonWidth + RowButtonGap), 6, RowButtonWidth, 28);
    button->setAutoDefault(false);
    return button;
}

} // namespace

AccessTableDialog::AccessTableDialog(const Messages &messages, const Settings &settings, Prompter &prompter,
                                     QStringList &rowClipboard, Texts texts, int width, int height,
                                     QWidget *parent)
    : FramedDialog(parent),
      m_messages(messages),
      m_prompter(prompter),
      m_settings(settings),
      m_rowClipboard(rowClipboard),
      m_texts(texts)
{
    setUpFixedDialog(this, width, height);
    m_title = addDialogHeader(this);
    const DialogButtons buttons = addDialogButtons(this);
    Btn_OK = buttons.Btn_OK;
    Btn_Cancel = buttons.Btn_Cancel;
    Btn_DelRow = addRowButton(buttons.P_Button, u"Btn_DelRow"_s, 0);
    Btn_InsRow = addRowButton(buttons.P_Button, u"Btn_InsRow"_s, 1);
    Btn_CopyRow = addRowButton(buttons.P_Button, u"Btn_CopyRow"_s, 2);
    Btn_PasteRow = addRowButton(buttons.P_Button, u"Btn_PasteRow"_s, 3);
    connect(Btn_OK, &QPushButton::clicked, this, &AccessTableDialog::Btn_OKClick);
    connect(Btn_DelRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_DelRowClick);
    connect(Btn_InsRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_InsRowClick);
    connect(Btn_CopyRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_CopyRowClick);
    connect(Btn_PasteRow, &QPushButton::clicked, this, &AccessTableDialog::Btn_PasteRowClick);
}

void AccessTableDialog::Set_Lang()
{
    const Messages &m = m_messages;
    setWindowTitle(m[m_texts.caption]);
    m_title->L_SW_Desc->setText(m[m_texts.description]);
    QPushButton *const order[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 6; ++i) {
        order[i]->setText(m[m_texts.firstButtonCaption + i]);
        order[i]->setToolTip(m[m_texts.firstButtonHint + i]);
    }
    for (TableGridView *view : std::as_const(m_tables))
        view->gridModel()->languageChanged();
}

QRect AccessTableDialog::pageArea() const
{
    constexpr int ButtonPanelHeight = 40;
    return {0, TitlePanel::Height, width(), height() - TitlePanel::Height - ButtonPanelHeight};
}

void AccessTableDialog::placeButtonsInRow(int left, int width, int gap)
{
    QPushButton *const order[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 6; ++i)
        order[i]->setGeometry(left + i * (width + gap), 6, width, 28);
}

void AccessTableDialog::tellLoadProblem(const ReadOutcome &outcome)
{
    switch (outcome.status) {
    case ReadStatus::NotFound: // the tables as reset; the first OK creates the file
    case ReadStatus::Loaded:
        return;
    case ReadStatus::TooManyRows:
        m_prompter.showWarning(Problem::rowsNotLoaded(outcome.error));
        return;
    case ReadStatus::Unreadable:
    case ReadStatus::Malformed:
    case ReadStatus::ListMissing:
        // The tables stay as reset and the file as it is until OK.
        m_prompter.showError(Problem::tablesReplacedByEmpty(outcome.error));
        return;
    }
}

void AccessTableDialog::addTable(TableGridView *view)
{
    m_tables.append(view);
    m_copied = CopiedFlags(int(m_tables.size()));
}

void AccessTableDialog::FormShow()
{
    for (TableGridView *view : std::as_const(m_tables)) {
        view->setEnterJumps(m_settings.Enable_Jump_Field_Tables);
        view->setHeaderDoubleClickSizes(m_settings.Double_Click_Auto_Size);
    }
    // A row copied before this showing can no longer be pasted.
    m_copied.clearAll();
    loadTables();
    if (const std::optional<std::pair<int, int>> target = std::exchange(m_rowToShow, std::nullopt)) {
        const auto [index, row] = *target;
        showTable(index);
        TableGridView *view = m_tables.at(index);
        const QModelIndex cell = view->model()->index(row - 1, 1);
        view->setCurrentIndex(cell);
        view->scrollTo(cell, QAbstractItemView::PositionAtCenter);
    }
}

void AccessTableDialog::showRowAtNextShowing(int index, int row)
{
    if (index >= 0 && index < m_tables.size() && row >= 1 && row <= m_tables.at(index)->model()->rowCount())
        m_rowToShow = {index, row};
}

QWidget *AccessTableDialog::initialFocus() const
{
    return m_tables.isEmpty() ? FramedDialog::initialFocus() : m_tables.at(visibleTable());
}

int AccessTableDialog::currentRow(int index) const
{
    return m_tables.at(index)->currentDataRow();
}

void AccessTableDialog::refresh(int index)
{
    TableGridModel *model = m_tables.at(index)->gridModel();
    model->gridChanged(1, model->grid().rowCapacity());
}

void AccessTableDialog::Btn_OKClick()
{
    if (const std::optional<QString> broken = Controllo_dati()) {
        m_prompter.showError(*broken);
        return;
    }
    const FileResult saved = saveTables();
    if (!saved.ok) {
        m_prompter.showError(saved.error);
        return;
    }
    accept();
}

void AccessTableDialog::Btn_DelRowClick()
{
    const int index = visibleTable();
    const int row = currentRow(index);
    if (!m_prompter.askYesNo(deleteQuestion() + QString::number(row)))
        return;
    Grid_Delete_Row(row, m_tables.at(index)->gridModel()->grid());
    rowsChanged(index);
    refresh(index);
}

void AccessTableDialog::Btn_InsRowClick()
{
    const int index = visibleTable();
    TableGrid &grid = m_tables.at(index)->gridModel()->grid();
    Grid_Insert_Row(currentRow(index), grid, grid.description().enable_default);
    rowsChanged(index);
    refresh(index);
}

void AccessTableDialog::Btn_CopyRowClick()
{
    const int index = visibleTable();
    Grid_Copy_Row(m_tables.at(index)->gridModel()->grid(), currentRow(index), m_rowClipboard);
    m_copied.setCopiedIn(index);
}

void AccessTableDialog::Btn_PasteRowClick()
{
    const int index = visibleTable();
    const int row = currentRow(index);
    TableGrid &grid = m_tables.at(index)->gridModel()->grid();
    const PasteDecision decision = Grid_Paste_Row(grid, row, m_copied.copiedHere(index), m_rowClipboard);
    switch (decision) {
    case PasteDecision::RefuseNotCopied:
    case PasteDecision::RefuseWrongWidth:
        m_prompter.showError(m_messages[pasteMessageNumber(decision)]);
        return;
    case PasteDecision::AskOverwrite:
        if (!m_prompter.askYesNo(m_messages[pasteMessageNumber(decision)]))
            return;
        break;
    case PasteDecision::PasteNow:
        break;
    }
    pasteRow(grid, row, m_rowClipboard);
    rowsChanged(index);
    refresh(index);
}
