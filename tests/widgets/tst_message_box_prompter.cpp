// SPDX-License-Identifier: MIT
#include "project/identity.h"
#include "widgets/message_box_prompter.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

// Checks that each kind of box MessageBoxPrompter shows takes its caption from what is on screen.
// That is the main window's title, the dialog's title when a dialog is active over it, and
// Identity::Window_Title when no parent is given. Each prompter call runs a modal box and blocks.
// A zero-delay timer armed just before each call therefore finds the active modal widget, records
// its title and closes it with No.
class TestMessageBoxPrompter : public QObject
{
    Q_OBJECT
private slots:
    void boxTakesTheCaptionOfItsWindow_data();
    void boxTakesTheCaptionOfItsWindow();
};

void TestMessageBoxPrompter::boxTakesTheCaptionOfItsWindow_data()
{
    QTest::addColumn<QString>("over"); // what is on screen when the box comes
    QTest::addColumn<QString>("title");
    QTest::newRow("main window") << u"main"_s << Identity::Window_Title;
    QTest::newRow("dialog over the main window") << u"dialog"_s << u"Create New Configuration"_s;
    QTest::newRow("nothing on screen") << QString() << Identity::Window_Title;
}

void TestMessageBoxPrompter::boxTakesTheCaptionOfItsWindow()
{
    QFETCH(QString, over);
    QFETCH(QString, title);
    QWidget main;
    main.setWindowTitle(Identity::Window_Title);
    QDialog dialog(&main);
    dialog.setWindowTitle(u"Create New Configuration"_s);
    if (!over.isEmpty()) {
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
    }
    if (over == u"dialog"_s) {
        dialog.open();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }

    // With nothing on screen the prompter gets no parent, yet the expected title is still
    // Identity::Window_Title.
    MessageBoxPrompter prompter(over.isEmpty() ? nullptr : &main);
    QStringList titles;
    // Every box answers: note its title and close it as soon as it is up.
    auto closeNextBox = [&titles] {
        // The timer fires from inside the box's own event loop, so it must be armed before each
        // call, and a fresh one is needed per box.
        QTimer::singleShot(0, [&titles] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            titles.append(box->windowTitle());
            // Closing with No is what makes askYesNo return false, as the check below expects.
            box->done(QMessageBox::No);
        });
    };
    closeNextBox();
    prompter.showError(u"Error! Project not Valid"_s);
    closeNextBox();
    prompter.showWarning(u"A warning"_s);
    closeNextBox();
    QVERIFY(!prompter.askYesNo(u"Replace it?"_s));
    // Three boxes were shown, and every one must carry the same expected title.
    QCOMPARE(titles, QStringList(3, title));
}

QTEST_MAIN(TestMessageBoxPrompter)
#include "tst_message_box_prompter.moc"
