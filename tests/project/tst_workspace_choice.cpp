// SPDX-License-Identifier: MIT
// Where the workspace is: beside the executable, named on the command line, or the user's own
// seeded from an installed configurator's defaults.
#include "messages/shipped_languages.h"
#include "project/workspace_choice.h"
#include "support/test_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The declaration lets WorkspaceKind be used as a QTest data column.
Q_DECLARE_METATYPE(WorkspaceKind)

namespace {

// A folder tree as the install rules lay it out: root/bin, root/share/tessaro (when
// installed), root/home/Tessaro for the user's own, root/given for --workspace.
struct Tree {
    // Each Tree has its own temporary root, which is deleted along with the Tree.
    QTemporaryDir root;

    // Paths are built with native separators so they compare as exact strings with the paths
    // chooseWorkspace returns.
    QString path(const QString &relative) const { return QDir::toNativeSeparators(root.filePath(relative)); }
};

} // namespace

class TestWorkspaceChoice : public QObject
{
    Q_OBJECT
private slots:
    void choice_data();
    void choice();
    void writableFolder();
    void perUserWorkspaceIsSeededKeepingUsersFiles();
    void unreadableDefaultLeavesTheWorkspaceAlone();
};

void TestWorkspaceChoice::choice_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("exeWritable");
    QTest::addColumn<bool>("given");
    QTest::addColumn<WorkspaceKind>("kind");
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<QString>("updater");
    // Expected paths are given relative to the tree root. The updater folder is bin unless the
    // install is detected, and then it is libexec/tessaro.
    const QString bin = u"bin"_s, libexec = u"libexec/tessaro"_s;
    const QString home = u"home/Tessaro"_s, given = u"given"_s;
    // The rows show the order of the rules. A --workspace path always wins. Otherwise an install
    // means a per-user workspace. Otherwise a writable executable folder is the workspace, and if
    // it is not writable the workspace is per-user. The updater folder depends only on whether the
    // install is detected.
    QTest::newRow("writable executable folder") << false << true << false << WorkspaceKind::ExeFolder << bin << bin;
    QTest::newRow("read-only executable folder") << false << false << false << WorkspaceKind::PerUser << home << bin;
    QTest::newRow("installed") << true << false << false << WorkspaceKind::PerUser << home << libexec;
    // root may write /usr/bin, which still belongs to the package manager
    QTest::newRow("installed, folder writable") << true << true << false << WorkspaceKind::PerUser << home << libexec;
    QTest::newRow("--workspace") << false << true << true << WorkspaceKind::Given << given << bin;
    QTest::newRow("--workspace, installed") << true << false << true << WorkspaceKind::Given << given << libexec;
}

void TestWorkspaceChoice::choice()
{
    QFETCH(bool, installed);
    QFETCH(bool, exeWritable);
    QFETCH(bool, given);
    QFETCH(WorkspaceKind, kind);
    QFETCH(QString, workspace);
    QFETCH(QString, updater);
    Tree tree;
    QVERIFY(QDir().mkpath(tree.path(u"bin"_s)));
    // An install is detected by a share/tessaro folder beside bin under the same root.
    if (installed)
        QVERIFY(QDir().mkpath(tree.path(u"share/tessaro"_s)));
    const QString exeDir = tree.path(u"bin"_s);
    QStringList asked;
    // The probe is passed in, so the row decides whether the folder is writable and every folder
    // asked about is recorded.
    const auto writable = [&](const QString &folder) {
        asked.append(folder);
        return exeWritable;
    };

    const WorkspaceChoice choice = chooseWorkspace(
        {exeDir, given ? tree.path(u"given"_s) : QString(), tree.path(u"home/Tessaro"_s)}, writable);
    QCOMPARE(choice.kind, kind);
    QCOMPARE(choice.workspace.Exe_Dir, tree.path(workspace));
    // The language folder is always the LANGUAGE folder inside the chosen workspace.
    QCOMPARE(choice.workspace.Language_Dir, tree.path(workspace + u"/LANGUAGE"_s));
    QCOMPARE(choice.workspace.Updater_Dir, tree.path(updater));
    // installedDefaultsDir returns an empty string when no share/tessaro folder sits beside the
    // executable's folder.
    QCOMPARE(installedDefaultsDir(exeDir), installed ? tree.path(u"share/tessaro"_s) : QString());
    // Only the executable's folder is ever probed, and only when it could be the workspace.
    QVERIFY(asked.isEmpty() || asked == QStringList{exeDir});
    // Nothing is made by choosing.
    QVERIFY(!QFileInfo::exists(tree.path(u"home"_s)));
    QVERIFY(!QFileInfo::exists(tree.path(u"given"_s)));
}

void TestWorkspaceChoice::writableFolder()
{
    QTemporaryDir dir;
    // Only an existing directory counts as writable. A plain file, a missing path and an empty
    // string all fail.
    QVERIFY(isWritableFolder(dir.path()));
    writeFile(dir.filePath(u"file"_s), "x");
    QVERIFY(!isWritableFolder(dir.filePath(u"file"_s)));
    QVERIFY(!isWritableFolder(dir.filePath(u"missing"_s)));
    QVERIFY(!isWritableFolder(QString()));
}

void TestWorkspaceChoice::perUserWorkspaceIsSeededKeepingUsersFiles()
{
    Tree tree;
    const QString defaults = tree.path(u"share/tessaro"_s);
    // These folders simulate the defaults an install provides.
    for (const QString &folder : {u"MASTER"_s, u"LANGUAGE"_s, u"IODD"_s})
        QVERIFY(QDir().mkpath(defaults + u'/' + folder));
    writeFile(defaults + u"/MASTER/ReadMe.txt"_s, "firmware goes here\n");
    writeFile(defaults + u"/LANGUAGE/Italiano.lng"_s, "STR0 = \xC2\xB6Inizio\xC2\xB6\n");
    // The literal is split so that the hex escape ends before "Anfang". Otherwise the A would be
    // read as one more hex digit.
    writeFile(defaults + u"/LANGUAGE/Deutsch.lng"_s, "STR0 = \xC2\xB6" "Anfang\xC2\xB6\n");
    writeFile(defaults + u"/LANGUAGE/English.bmp"_s, "BM");
    writeFile(defaults + u"/IODD/Talvex-logo.png"_s, "PNG");
    // The user's translation and an empty file they left stay as they are.
    const Workspace workspace = Workspace::at(tree.path(u"home/Tessaro"_s));
    QVERIFY(QDir().mkpath(workspace.Language_Dir));
    writeFile(joinPath(workspace.Language_Dir, u"Italiano.lng"_s), "STR0 = \xC2\xB6Mio\xC2\xB6\n");
    // The user's empty file must stay empty, so an existing file is never replaced, even when it
    // has no content.
    writeFile(joinPath(workspace.Language_Dir, u"English.bmp"_s), QByteArray());

    for (int start = 1; start <= 2; ++start) { // a second start changes nothing
        const FileResult seeded = seedWorkspace(workspace, defaults);
        QVERIFY2(seeded.ok, qPrintable(seeded.error));
        // What the configurator does next at every start: its built-in languages where missing.
        QVERIFY(ensureLanguageFiles(workspace.Language_Dir).ok);

        for (const QString &folder : {workspace.Master_Dir, workspace.Projects_Dir, workspace.IODD_Dir})
            QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(fileBytes(joinPath(workspace.Language_Dir, u"Italiano.lng"_s)), "STR0 = \xC2\xB6Mio\xC2\xB6\n");
        QCOMPARE(fileBytes(joinPath(workspace.Language_Dir, u"English.bmp"_s)), QByteArray());
        // A file missing from the user's folder is copied byte for byte from the defaults.
        QCOMPARE(fileBytes(joinPath(workspace.Language_Dir, u"Deutsch.lng"_s)), fileBytes(defaults + u"/LANGUAGE/Deutsch.lng"_s));
        // English.lng is not in the defaults. It comes from ensureLanguageFiles, which writes the
        // built-in copy.
        QCOMPARE(fileBytes(joinPath(workspace.Language_Dir, u"English.lng"_s)), shippedLanguageFile(u"English.lng"_s));
        // Files in MASTER and IODD are copied as well, not only the language files.
        QCOMPARE(fileBytes(joinPath(workspace.Master_Dir, u"ReadMe.txt"_s)), "firmware goes here\n");
        QCOMPARE(fileBytes(joinPath(workspace.IODD_Dir, u"Talvex-logo.png"_s)), "PNG");
    }
}

void TestWorkspaceChoice::unreadableDefaultLeavesTheWorkspaceAlone()
{
    Tree tree;
    const QString defaults = tree.path(u"share/tessaro"_s);
    QVERIFY(QDir().mkpath(defaults + u"/LANGUAGE"_s));
    QVERIFY(QDir().mkpath(defaults + u"/MASTER"_s));
    writeFile(defaults + u"/MASTER/ReadMe.txt"_s, "firmware goes here\n");
    QFile huge(defaults + u"/LANGUAGE/Huge.lng"_s); // over what the configurator reads; sparse
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // The size is one byte over MaxReadBytes, just past the limit that seeding accepts.
    QVERIFY(huge.resize(MaxReadBytes + 1));
    huge.close();

    const Workspace workspace = Workspace::at(tree.path(u"home/Tessaro"_s));
    const FileResult seeded = seedWorkspace(workspace, defaults);
    QVERIFY(!seeded.ok);
    // The error message names the file that could not be read.
    QVERIFY2(seeded.error.contains(u"Huge.lng"_s), qPrintable(seeded.error));
    // Although MASTER/ReadMe.txt was readable, no home folder was created, so seeding does not
    // start the per-user tree when a default fails to read.
    QVERIFY(!QFileInfo::exists(tree.path(u"home"_s)));
}

QTEST_GUILESS_MAIN(TestWorkspaceChoice)
#include "tst_workspace_choice.moc"
