// SPDX-License-Identifier: MIT
#include "tables/canopen_dialogs.h"

#include "common/problem_texts.h"
#include "messages/messages.h"
#include "project/project.h"
#include "tables/table_grid_model.h"
#include "widgets/table_grid_view.h"

#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The CANopen windows' background and their button row.
const QColor FormColour(248, 247, 237);
// The geometry passed to placeButtonsInRow for the dialog's button row.
constexpr int ButtonLeft = 16;
constexpr int ButtonWidth = 110;
constexpr int ButtonGap = 8;

} // namespace

// In order: the object name, width and height, the base dialog's text numbers, the two page object
// names, the message numbers of the two tab captions, the message number of the delete question,
// and the table document.
const CanopenTableDialog::Form TFSet_SDO_Server_Access::form{
    "FSet_SDO_Server_Access", 749, 337, {3000, 3001, 3002, 3008}, {"TS_SDO_Read", "TS_SDO_Write"}, {3014, 3015},
    3065, sdoServerDocument()};

const CanopenTableDialog::Form TFSet_SDO_Client_Access::form{
    "FSet_SDO_Client_Access", 798, 337, {2900, 2901, 2902, 2908}, {"TS_SDO_Read", "TS_SDO_Write"}, {2914, 2915},
    2979, sdoClientDocument()};

const CanopenTableDialog::Form TFSet_PDO_Access::form{
    "FSet_PDO_Access", 798, 337, {2800, 2801, 2802, 2808}, {"TS_Receive_PDO", "TS_Transmit_PDO"}, {2814, 2815},
    2891, pdoDocument()};

CanopenTableDialog::CanopenTableDialog(const Form &form, const Messages &messages, const Settings &settings,
                                       const ProjectFiles &files, Prompter &prompter, QStringList &rowClipboard,
                                       QWidget *parent)
    : AccessTableDialog(messages, settings, prompter, rowClipboard, form.texts, form.width, form.height, parent),
      m_form(form),
      m_files(files)
{
    setObjectName(QLatin1StringView(form.objectName));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, FormColour);
    setPalette(palette);
    // Without this, the Window colour set in the palette would not be painted behind the dialog.
    setAutoFillBackground(true);
    placeButtonsInRow(ButtonLeft, ButtonWidth, ButtonGap);

    // Two pages, each holding one grid view that fills it without margins. Page index i shows
    // table i of the form's document.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(pageArea());
    const std::array<const char *, 2> gridNames{"sga", "sgb"};
    std::array<TableGridView *, 2> views{};
    for (int index = 0; index < 2; ++index) {
        auto *page = new QWidget(PageControl1);
        page->setObjectName(QLatin1StringView(form.pageNames[size_t(index)]));
        PageControl1->addTab(page, QString());
        // The model is parented to its page, so it is deleted together with the page.
        auto *model = new TableGridModel(form.document.tables.tables[size_t(index)].layout, messages, page);
        auto *view = new TableGridView(model, page);
        view->setObjectName(QLatin1StringView(gridNames[size_t(index)]));
        auto *box = new QVBoxLayout(page);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(view);
        // The views are registered in page order, sga first and then sgb.
        addTable(view);
        views[size_t(index)] = view;
    }
    sga = views[0];
    sgb = views[1];
    PageControl1->setCurrentIndex(0);
    // Called last, because it sets the tab captions of pages that must already exist.
    Set_Lang();
}

QWidget *CanopenTableDialog::page(int index) const
{
    return PageControl1->widget(index);
}

void CanopenTableDialog::Set_Lang()
{
    AccessTableDialog::Set_Lang();
    for (int index = 0; index < 2; ++index)
        PageControl1->setTabText(index, m_messages[m_form.pageCaptions[size_t(index)]]);
}

CanopenGrids CanopenTableDialog::grids() const
{
    return {sga->gridModel()->grid(), sgb->gridModel()->grid()};
}

void CanopenTableDialog::setGrids(const CanopenGrids &grids)
{
    sga->gridModel()->setGrid(grids[0]);
    sgb->gridModel()->setGrid(grids[1]);
}

int CanopenTableDialog::visibleTable() const
{
    // Any index other than 1, including -1 when no tab is current, counts as the first table.
    return PageControl1->currentIndex() == 1 ? 1 : 0;
}

void CanopenTableDialog::showTable(int index)
{
    PageControl1->setCurrentIndex(index);
}

QString CanopenTableDialog::deleteQuestion() const
{
    return m_messages[m_form.deleteQuestion];
}

std::optional<QString> CanopenTableDialog::Controllo_dati() const
{
    // The grids are checked against the document's table rules; only the failure's text is passed
    // on, and nullopt means the data passed.
    if (const std::optional<TableCheckFailure> failure = ::Controllo_dati(m_form.document.tables, grids(), m_messages))
        return failure->text;
    return std::nullopt;
}

FileResult CanopenTableDialog::saveTables()
{
    // document.path is a pointer to a ProjectFiles member, so it picks which of the project's five
    // paths this form's file lives at.
    const QString &path = m_files.*m_form.document.path;
    const FileResult written = m_form.document.save(path, grids());
    // The error is replaced by a problem text that names the path that could not be written.
    if (!written.ok)
        return {false, Problem::unwritable(path, written.error)};
    return written;
}

void CanopenTableDialog::loadTables()
{
    // The first page is shown again before loading. The loaded grids are set before any load
    // problem is reported, so the grids hold whatever the load returned even when it failed.
    PageControl1->setCurrentIndex(0);
    const CanopenLoad load = m_form.document.load(m_files.*m_form.document.path);
    setGrids(load.grids);
    tellLoadProblem(load.outcome);
}
