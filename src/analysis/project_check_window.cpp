// SPDX-License-Identifier: MIT
#include "analysis/project_check_window.h"

#include "analysis/byte_map_view.h"
#include "project/project.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The list's columns; ColumnCount closes the enum, so it equals the number of columns (4) and
// sizes the tree.
enum Column { FileColumn, TableColumn, RowColumn, WarningColumn, ColumnCount };
// The row a warning is about is kept on the File column's item under this role, so a double click
// can ask for it without searching the warnings again.
constexpr int RefRole = Qt::UserRole;

// Packs the table as x and the row as y of a QPoint so the reference fits in a QVariant; row 4 of
// SdoClientRead, the sixth table, gives QPoint(5, 4).
QVariant refData(const RowRef &ref)
{
    return QVariant::fromValue(QPoint(int(ref.table), ref.row));
}

// Reverses refData; a QVariant holding no point reads as QPoint(0, 0), which is row 0 of
// ProcessDataInput.
RowRef refOf(const QVariant &data)
{
    const QPoint point = data.toPoint();
    return {CheckTable(point.x()), point.y()};
}

} // namespace

// Only builds the widgets; no file is read until FormShow or refresh, so the list and map start
// from an empty m_check.
ProjectCheckWindow::ProjectCheckWindow(const ProjectFiles &files, QWidget *parent)
    : FramedDialog(parent), m_files(files)
{
    setObjectName(u"ProjectCheckWindow"_s);
    setWindowTitle(u"Check Project"_s);
    setFont(QFont(u"Verdana"_s, 8));
    setSizeGripEnabled(true);
    resize(1100, 860);
    TitlePanel *title = addDialogHeader(this);
    title->L_SW_Desc->setText(windowTitle());

    L_Summary = new QLabel(this);
    L_Summary->setObjectName(u"L_Summary"_s);
    L_Summary->setWordWrap(true);

    LV_Warnings = new QTreeWidget(this);
    LV_Warnings->setObjectName(u"LV_Warnings"_s);
    LV_Warnings->setColumnCount(ColumnCount);
    LV_Warnings->setHeaderLabels({u"File"_s, u"Table"_s, u"Row"_s, u"Warning"_s});
    LV_Warnings->setRootIsDecorated(false);
    LV_Warnings->setUniformRowHeights(true);
    LV_Warnings->setAllColumnsShowFocus(true);
    LV_Warnings->setWordWrap(false);
    LV_Warnings->header()->setStretchLastSection(true);
    LV_Warnings->setColumnWidth(FileColumn, 170);
    LV_Warnings->setColumnWidth(TableColumn, 140);
    LV_Warnings->setColumnWidth(RowColumn, 45);
    LV_Warnings->setToolTip(u"Double click a warning to open its table at the row"_s);
    connect(LV_Warnings, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *item, int) { warningActivated(item); });

    Map = new ByteMapView(this);
    // The map keeps the address of m_check; refresh assigns into this same member, so the address
    // stays valid for the window's life.
    Map->setCheck(&m_check);
    connect(Map, &ByteMapView::byteClicked, this, &ProjectCheckWindow::byteClicked);

    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(LV_Warnings);
    splitter->addWidget(Map);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 2);
    splitter->setSizes({160, 600});
    splitter->setChildrenCollapsible(false);

    Btn_Print = new QPushButton(u"Print..."_s, this);
    Btn_Print->setObjectName(u"Btn_Print"_s);
    Btn_Print->setAutoDefault(false);
    connect(Btn_Print, &QPushButton::clicked, this, &ProjectCheckWindow::Btn_PrintClick);
    Btn_Close = new QPushButton(u"Close"_s, this);
    Btn_Close->setObjectName(u"Btn_Close"_s);
    Btn_Close->setDefault(true);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    setCancelButton(Btn_Close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Print);
    buttons->addWidget(Btn_Close);
    auto *content = new QVBoxLayout;
    content->setContentsMargins(11, 8, 11, 11);
    content->addWidget(L_Summary);
    content->addWidget(splitter, 1);
    content->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addLayout(content, 1);
}

// Each showing reads the files again, so edits made in the tables since the last showing are
// checked.
void ProjectCheckWindow::FormShow()
{
    refresh();
}

void ProjectCheckWindow::refresh()
{
    // On a read error the result's check is still taken and listed; the summary below then shows
    // the error instead of a count.
    const ProjectCheckResult result = checkProject(m_files);
    m_check = result.check;
    Map->setCheck(&m_check);

    // Old items go first, so a refresh never shows warnings from the previous check.
    LV_Warnings->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(m_check.warnings.size());
    for (const CheckWarning &warning : std::as_const(m_check.warnings)) {
        auto *item = new QTreeWidgetItem(QStringList{tableFileName(warning.at.table), tableName(warning.at.table),
                                                     QString::number(warning.at.row), warning.text});
        item->setData(FileColumn, RefRole, refData(warning.at));
        item->setToolTip(WarningColumn, warning.text);
        items.append(item);
    }
    LV_Warnings->addTopLevelItems(items);

    // The error is shown in red and the method returns before the count text is set.
    if (!result.ok()) {
        L_Summary->setText(u"The project cannot be checked: "_s + result.error);
        L_Summary->setStyleSheet(u"color: #c00000;"_s);
        return;
    }
    // Clears the red left by an earlier failed refresh.
    L_Summary->setStyleSheet(QString());
    const qsizetype count = m_check.warnings.size();
    // The wording follows the count: 0 gives the all-clear, 1 the singular sentence, 3 gives "3
    // warnings. ...".
    L_Summary->setText(count == 0 ? u"No warnings: no two rows store into one byte, no places overlap, no COB-ID "
                                    u"or object is doubled."_s
                       : count == 1 ? u"1 warning. The project saves and compiles as it is; the warning says "
                                      u"what the device would likely do otherwise than meant."_s
                                    : u"%1 warnings. The project saves and compiles as it is; the warnings say "
                                      u"what the device would likely do otherwise than meant."_s.arg(count));
}

void ProjectCheckWindow::warningActivated(QTreeWidgetItem *item)
{
    // A null item asks for nothing.
    if (item)
        emit openRow(refOf(item->data(FileColumn, RefRole)));
}

void ProjectCheckWindow::byteClicked(DataArea area, int byte)
{
    // byte indexes the area's users directly, so it must lie within the area's size. A row that
    // puts two of its data bytes into this byte is listed once.
    const QList<ByteUse> &users = m_check.area(area).users[std::size_t(byte)];
    QList<RowRef> rows;
    for (const ByteUse &use : users) {
        if (!rows.contains(use.ref))
            rows.append(use.ref);
    }
    // With exactly one row, that row is opened at once; with none or several, the menu below is
    // used.
    if (rows.size() == 1) {
        emit openRow(rows.constFirst());
        return;
    }
    // Several rows use the byte: the user picks one.
    QMenu menu(this);
    for (const RowRef &ref : std::as_const(rows)) {
        QAction *action = menu.addAction(u"Row %1 of %2 (%3)"_s.arg(QString::number(ref.row), tableName(ref.table),
                                                                      tableFileName(ref.table)));
        action->setData(refData(ref));
    }
    // exec gives the chosen action, or null when the menu is dismissed, and then no row is asked
    // for.
    if (QAction *chosen = menu.exec(QCursor::pos()))
        emit openRow(refOf(chosen->data()));
}

void ProjectCheckWindow::Btn_PrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    // Landscape suits the wide byte map on the first page.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

void ProjectCheckWindow::printOn(QPrinter &printer) const
{
    QPainter painter(&printer);
    // The painter's origin is the top left corner of the printable part of the page.
    const QRectF page(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    Map->render(painter, page);

    // Without warnings the print is the map page alone.
    if (m_check.warnings.isEmpty())
        return;
    printer.newPage();
    QFont font(u"DejaVu Sans"_s);
    font.setPointSize(9);
    painter.setFont(font);
    const qreal lineHeight = painter.fontMetrics().lineSpacing();
    qreal y = 0;
    for (const CheckWarning &warning : m_check.warnings) {
        // The warning's wrapped height is measured first so it can be moved whole to a new page.
        const QRectF bounds = painter.boundingRect(QRectF(0, y, page.width(), page.height()),
                                                   Qt::TextWordWrap, warningLine(warning));
        // The y > 0 test keeps a warning taller than a page from pushing onto page after page: at
        // the top of a page it is drawn there.
        if (y > 0 && y + bounds.height() > page.height()) {
            printer.newPage();
            y = 0;
        }
        painter.drawText(QRectF(0, y, page.width(), bounds.height()), Qt::TextWordWrap, warningLine(warning));
        // Warnings are set apart by a third of a line.
        y += bounds.height() + lineHeight / 3;
    }
}
