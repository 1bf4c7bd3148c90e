// SPDX-License-Identifier: MIT
#include "updater/updater_window.h"

#include "support/test_files.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestUpdaterWindow : public QObject
{
    Q_OBJECT

private slots:
    void failureWaitsForClose();
};

// A job that cannot be used ends the update before anything is sent; the window shows why and
// stays until the user closes it (Escape as well as Close), then reports the failure.
void TestUpdaterWindow::failureWaitsForClose()
{
    QTemporaryDir dir;
    const QString job = dir.filePath(u"Ethernet_Update.xml"_s);
    writeFile(job, "<Ethernet_Update><Version>999</Version></Ethernet_Update>");
    UpdaterWindow window(job, 0, true);
    QSignalSpy done(&window, &UpdaterWindow::done);
    window.show();
    window.start();
    QCOMPARE(window.exitCode(), 1);
    const auto *outcome = window.findChild<QLabel *>(u"L_Outcome"_s);
    QVERIFY2(outcome->text().startsWith(u"The update failed: "_s + job + u": Version"_s), qPrintable(outcome->text()));
    QCOMPARE(window.findChild<QPushButton *>(u"Btn_Close"_s)->text(), u"Close"_s);
    QTest::qWait(50);
    QCOMPARE(done.count(), 0); // still waiting for the user
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toInt(), 1);
    QVERIFY(!window.isVisible());
}

QTEST_MAIN(TestUpdaterWindow)
#include "tst_updater_window.moc"
