// SPDX-License-Identifier: MIT
// The project check window, offscreen: the map drawn with a conflict in red at any size, the
// warnings listed, a warning or a byte asking for its row, the map printed.
#include "analysis/byte_map_view.h"
#include "analysis/project_check_window.h"
#include "project/project.h"
#include "support/project_fixtures.h"
#include "support/test_files.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace Fixture;

Q_DECLARE_METATYPE(RowRef)

class TestProjectCheckWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void conflictIsRed_data();
    void conflictIsRed();
    void warningAndByteOpenTheirRow();
    void printsTheMap();

private:
    QTemporaryDir m_dir;
    ProjectState m_project;
};

void TestProjectCheckWindow::init()
{
    m_project.Project_Dir = m_dir.path();
    m_project.Set_Files();
    // Receive PDO row 1 stores into In 10 and 11; SDO Read row 1 also into 11: a conflict.
    // SDO in Read row 1 takes In 10: shared with a store, accepted.
    writeFile(m_project.files.File_SDO_Server, sdoServer(object(0x2000, 0, {10})));
    writeFile(m_project.files.File_SDO_Client, sdoClient(request(0x1000, {11})));
    writeFile(m_project.files.File_PDO, pdo(pdoRow(0x201, {10, 11})));
}

void TestProjectCheckWindow::conflictIsRed_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("opening size") << QSize(1000, 720);
    QTest::newRow("small") << QSize(520, 420);
    QTest::newRow("large") << QSize(1600, 1100);
}

void TestProjectCheckWindow::conflictIsRed()
{
    QFETCH(QSize, size);
    ProjectCheckWindow window(m_project.files);
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(window.LV_Warnings->topLevelItemCount(), 1);
    QCOMPARE(window.LV_Warnings->topLevelItem(0)->text(2), u"1"_s);
    QCOMPARE(window.LV_Warnings->topLevelItem(0)->text(1), u"Receive PDO"_s);

    const QImage shot = window.grab().toImage();
    const auto pixel = [&](DataArea area, int byte) {
        const QPoint at = window.Map->mapTo(&window, window.Map->centreOf(area, byte).toPoint());
        return QColor(shot.pixel(at * shot.devicePixelRatio())).rgb() & 0xFFFFFF;
    };
    QCOMPARE(pixel(DataArea::CanopenIn, 11), shadeColour(ByteShade::Conflict));
    QCOMPARE(pixel(DataArea::CanopenIn, 10), shadeColour(ByteShade::StoredAndTaken));
    QCOMPARE(pixel(DataArea::CanopenIn, 12), shadeColour(ByteShade::Unused));
    QCOMPARE(pixel(DataArea::CanopenOut, 11), shadeColour(ByteShade::Unused));
}

void TestProjectCheckWindow::warningAndByteOpenTheirRow()
{
    ProjectCheckWindow window(m_project.files);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy opened(&window, &ProjectCheckWindow::openRow);

    emit window.LV_Warnings->itemActivated(window.LV_Warnings->topLevelItem(0), 0);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).value<RowRef>(), (RowRef{CheckTable::PdoReceive, 1}));

    // A byte with one user opens that row (several would ask with a menu).
    writeFile(m_project.files.File_PDO, pdo({}, pdoRow(0x181, {42})));
    window.refresh();
    QCOMPARE(window.LV_Warnings->topLevelItemCount(), 0);
    QTest::mouseClick(window.Map, Qt::LeftButton, {}, window.Map->centreOf(DataArea::CanopenOut, 42).toPoint());
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(1).at(0).value<RowRef>(), (RowRef{CheckTable::PdoTransmit, 1}));
    // An unused byte asks for nothing.
    QTest::mouseClick(window.Map, Qt::LeftButton, {}, window.Map->centreOf(DataArea::CanopenOut, 43).toPoint());
    QCOMPARE(opened.size(), 2);
}

void TestProjectCheckWindow::printsTheMap()
{
    ProjectCheckWindow window(m_project.files);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_dir.filePath(u"map.pdf"_s);
    printer.setOutputFileName(pdf);
    window.printOn(printer);
    const QByteArray bytes = fileBytes(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 2);
}

QTEST_MAIN(TestProjectCheckWindow)
#include "tst_project_check_window.moc"
