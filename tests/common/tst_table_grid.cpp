// SPDX-License-Identifier: MIT
#include "common/table_grid.h"

#include <QTest>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A small table shaped like the IO-Link ones: Enable check box, key, free text; four rows.
TableDescription smallTable()
{
    // With enable_default set, every new or reset row reads "Y||": the check box is Y and the key
    // and text columns are empty.
    TableDescription description;
    description.lastColumn = 3;
    description.Row_Capacity = 4;
    description.Key_Column = 2;
    description.checkBoxColumns = {1};
    description.enableText = u"Y"_s;
    description.enable_default = true;
    return description;
}

// Rows are written "c1|c2|c3" so a whole table fits in one line of a data row.
TableGrid gridFrom(const QStringList &rows)
{
    TableGrid grid(smallTable());
    // Rows are set from row 1 downwards. Rows past the list keep their defaults.
    for (qsizetype i = 0; i < rows.size(); ++i)
        grid.setRow(int(i) + 1, rows.at(i).split(u'|'));
    return grid;
}

QStringList rowsOf(const TableGrid &grid)
{
    QStringList rows;
    // Every row up to the capacity is listed, so unused rows show their current text too.
    for (int r = 1; r <= grid.rowCapacity(); ++r)
        rows.append(grid.row(r).join(u'|'));
    return rows;
}

// All four rows are filled, so an insert has to drop row 4.
const QStringList fullRows = {u"Y|1|a"_s, u"N|2|b"_s, u"Y|3|c"_s, u"Y|4|d"_s};

// Lets one data column pick the routine and whether an insert sets the enable default.
enum class RowOp { Delete, Insert, InsertWithEnable };

} // namespace

// The metatype declarations let these types be used as test columns and fetched with QFETCH.
Q_DECLARE_METATYPE(RowOp)
Q_DECLARE_METATYPE(PasteDecision)
Q_DECLARE_METATYPE(std::optional<int>)

class TestTableGrid : public QObject
{
    Q_OBJECT

private slots:
    void rowRoutines_data();
    void rowRoutines();
    void pasteDecision_data();
    void pasteDecision();
    void copiedFlags_data();
    void copiedFlags();
    void usedPart_data();
    void usedPart();
    void rowAccess();
    void enterJump_data();
    void enterJump();
    void errorRowText_data();
    void errorRowText();
    void errorRowFormatText_data();
    void errorRowFormatText();
    void fullSizeTable();
};

void TestTableGrid::rowRoutines_data()
{
    // Delete shifts the rows below up by one and leaves the last row as empty text. Insert shifts
    // rows from the target down, drops the last row, and empties the target, setting Y in its
    // check box only when asked. Row 0 and rows past the capacity change nothing.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<RowOp>("op");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");

    QTest::newRow("delete a middle row") << fullRows << RowOp::Delete << 2
                                         << QStringList{u"Y|1|a"_s, u"Y|3|c"_s, u"Y|4|d"_s, u"||"_s};
    QTest::newRow("delete the first row") << fullRows << RowOp::Delete << 1
                                          << QStringList{u"N|2|b"_s, u"Y|3|c"_s, u"Y|4|d"_s, u"||"_s};
    // The emptied row's check box is empty text, not the reset default.
    QTest::newRow("delete the last row only empties it")
        << fullRows << RowOp::Delete << 4 << QStringList{u"Y|1|a"_s, u"N|2|b"_s, u"Y|3|c"_s, u"||"_s};
    QTest::newRow("insert at row 1 of a full table drops the last row")
        << fullRows << RowOp::InsertWithEnable << 1
        << QStringList{u"Y||"_s, u"Y|1|a"_s, u"N|2|b"_s, u"Y|3|c"_s};
    QTest::newRow("insert without the enable default")
        << fullRows << RowOp::Insert << 2 << QStringList{u"Y|1|a"_s, u"||"_s, u"N|2|b"_s, u"Y|3|c"_s};
    QTest::newRow("insert on the last row only empties it")
        << fullRows << RowOp::Insert << 4 << QStringList{u"Y|1|a"_s, u"N|2|b"_s, u"Y|3|c"_s, u"||"_s};
    QTest::newRow("insert on the last row with the enable default")
        << fullRows << RowOp::InsertWithEnable << 4
        << QStringList{u"Y|1|a"_s, u"N|2|b"_s, u"Y|3|c"_s, u"Y||"_s};
    QTest::newRow("delete row 0 changes nothing") << fullRows << RowOp::Delete << 0 << fullRows;
    QTest::newRow("insert beyond the capacity changes nothing")
        << fullRows << RowOp::InsertWithEnable << 5 << fullRows;
}

void TestTableGrid::rowRoutines()
{
    QFETCH(QStringList, before);
    QFETCH(RowOp, op);
    QFETCH(int, row);
    QFETCH(QStringList, after);

    TableGrid grid = gridFrom(before);
    const TableGrid untouched = grid; // shares the cells until the routine writes
    switch (op) {
    case RowOp::Delete: Grid_Delete_Row(row, grid); break;
    case RowOp::Insert: Grid_Insert_Row(row, grid, false); break;
    case RowOp::InsertWithEnable: Grid_Insert_Row(row, grid, true); break;
    }
    QCOMPARE(rowsOf(grid), after);
    // The copy must still read the old rows, so a routine must not write through cells it shares
    // with the copy.
    QCOMPARE(rowsOf(untouched), before);
}

// Paste onto row 3; the dialog pastes after PasteNow, and after AskOverwrite when the user says Yes.
void TestTableGrid::pasteDecision_data()
{
    // The decisions are made in order. First, nothing copied in this table refuses. Next, a
    // clipboard whose width differs from the column count refuses. Last, the target counts as used
    // only if a non-check-box cell holds more than blanks and control characters.
    QTest::addColumn<bool>("copiedHere");
    QTest::addColumn<QStringList>("clipboard");
    QTest::addColumn<QString>("target");
    QTest::addColumn<PasteDecision>("decision");

    const QStringList copied = {u"N"_s, u"7"_s, u"x"_s};
    QTest::newRow("nothing copied") << false << copied << u"||"_s << PasteDecision::RefuseNotCopied;
    QTest::newRow("nothing copied is told before a wrong width")
        << false << QStringList{u"a"_s} << u"||"_s << PasteDecision::RefuseNotCopied;
    QTest::newRow("clipboard narrower than the table")
        << true << QStringList{u"N"_s, u"7"_s} << u"||"_s << PasteDecision::RefuseWrongWidth;
    QTest::newRow("clipboard wider than the table")
        << true << (copied + QStringList{u"extra"_s}) << u"||"_s << PasteDecision::RefuseWrongWidth;
    QTest::newRow("empty clipboard") << true << QStringList() << u"||"_s << PasteDecision::RefuseWrongWidth;
    QTest::newRow("empty target") << true << copied << u"||"_s << PasteDecision::PasteNow;
    QTest::newRow("only the check box is set") << true << copied << u"Y||"_s << PasteDecision::PasteNow;
    QTest::newRow("any text in a check-box column")
        << true << copied << u"junk||"_s << PasteDecision::PasteNow;
    QTest::newRow("blank-only cells count as empty")
        << true << copied << u"N| \t|\r\n "_s << PasteDecision::PasteNow;
    QTest::newRow("key cell used") << true << copied << u"|5|"_s << PasteDecision::AskOverwrite;
    QTest::newRow("last column used") << true << copied << u"Y||z"_s << PasteDecision::AskOverwrite;
}

void TestTableGrid::pasteDecision()
{
    QFETCH(bool, copiedHere);
    QFETCH(QStringList, clipboard);
    QFETCH(QString, target);
    QFETCH(PasteDecision, decision);

    TableGrid grid = gridFrom({u"Y|1|a"_s, u"Y|2|b"_s, target, u"||"_s});
    const TableGrid before = grid;
    QCOMPARE(Grid_Paste_Row(grid, 3, copiedHere, clipboard), decision);
    QCOMPARE(grid, before); // deciding changes nothing

    if (decision == PasteDecision::PasteNow || decision == PasteDecision::AskOverwrite) {
        // Pasting replaces row 3 only, leaving its neighbours untouched.
        pasteRow(grid, 3, clipboard);
        QCOMPARE(grid.row(3), clipboard);
        QCOMPARE(grid.row(2), before.row(2));
        QCOMPARE(grid.row(4), before.row(4));
    } else if (decision == PasteDecision::RefuseWrongWidth) {
        pasteRow(grid, 3, clipboard); // a clipboard of another width never lands
        QCOMPARE(grid, before);
    }
}

// A dialog with two tables of the same shape: copy row 1 in each table of copies in turn,
// optionally show the dialog again, then paste onto the empty row 3 of pasteTable.
void TestTableGrid::copiedFlags_data()
{
    // Only the table of the latest copy may paste, and clearAll, run each time the dialog is
    // shown, forgets every copy.
    QTest::addColumn<QList<int>>("copies");
    QTest::addColumn<bool>("shownAgain");
    QTest::addColumn<int>("pasteTable");
    QTest::addColumn<PasteDecision>("decision");

    QTest::newRow("paste before any copy") << QList<int>{} << false << 0 << PasteDecision::RefuseNotCopied;
    QTest::newRow("copy in the other table") << QList<int>{1} << false << 0 << PasteDecision::RefuseNotCopied;
    QTest::newRow("copy, close, show again") << QList<int>{0} << true << 0 << PasteDecision::RefuseNotCopied;
    QTest::newRow("a later copy elsewhere clears the flag")
        << QList<int>{0, 1} << false << 0 << PasteDecision::RefuseNotCopied;
    QTest::newRow("copy here") << QList<int>{0} << false << 0 << PasteDecision::PasteNow;
    QTest::newRow("last copy here") << QList<int>{1, 0} << false << 0 << PasteDecision::PasteNow;
    QTest::newRow("copy in the second table") << QList<int>{1} << false << 1 << PasteDecision::PasteNow;
}

void TestTableGrid::copiedFlags()
{
    QFETCH(QList<int>, copies);
    QFETCH(bool, shownAgain);
    QFETCH(int, pasteTable);
    QFETCH(PasteDecision, decision);

    // Row 3 of both tables is still at its default "Y||", so any permitted paste is PasteNow.
    const TableGrid tables[2] = {gridFrom(fullRows.first(2)), gridFrom({u"N|9|z"_s})};
    QStringList clipboard;
    CopiedFlags flags(2);
    flags.clearAll(); // the dialog is shown
    for (const int table : copies) {
        Grid_Copy_Row(tables[table], 1, clipboard);
        flags.setCopiedIn(table);
    }
    if (shownAgain)
        flags.clearAll();

    if (!copies.isEmpty())
        QCOMPARE(clipboard, tables[copies.last()].row(1));
    QCOMPARE(Grid_Paste_Row(tables[pasteTable], 3, flags.copiedHere(pasteTable), clipboard), decision);
}

void TestTableGrid::usedPart_data()
{
    // Used rows run from row 1 to the row before the first key that is empty after trimming blanks
    // and control characters. Keys below that first empty key are ignored.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("used");

    QTest::newRow("ends at the first blank key")
        << QStringList{u"Y|1|a"_s, u"Y|2|b"_s, u"Y||c"_s, u"Y|4|d"_s} << 2;
    QTest::newRow("blank and control characters make a key empty")
        << QStringList{u"Y|1|a"_s, u"Y| \t\r\n|b"_s, u"Y|3|c"_s, u"Y|4|d"_s} << 1;
    QTest::newRow("a key with blanks around it is used")
        << QStringList{u"Y| 1 |a"_s, u"Y||b"_s, u"||"_s, u"||"_s} << 1;
    QTest::newRow("blank key in row 1 hides everything below")
        << QStringList{u"Y||a"_s, u"Y|2|b"_s, u"Y|3|c"_s, u"Y|4|d"_s} << 0;
    QTest::newRow("no blank key: all rows") << fullRows << 4;
}

void TestTableGrid::usedPart()
{
    QFETCH(QStringList, rows);
    QFETCH(int, used);

    const TableGrid grid = gridFrom(rows);
    QCOMPARE(usedRowCount(grid), used);
    QStringList usedTexts;
    for (const QStringList &cells : usedRows(grid))
        usedTexts.append(cells.join(u'|'));
    // usedRows must return exactly those leading rows, in order.
    QCOMPARE(usedTexts, rows.first(used));
}

// What the file readers and the checks rely on: partial rows keep their defaults, cells
// outside the table read empty and ignore writes.
void TestTableGrid::rowAccess()
{
    TableGrid grid(smallTable());
    // A new grid has every row at its default, Y in the check box.
    QCOMPARE(rowsOf(grid), QStringList(4, u"Y||"_s));

    // setRows fills from row 1. Short rows keep the defaults of their missing cells, extra cells
    // are dropped, an empty list keeps the row's defaults, and rows past the capacity are ignored.
    grid.setRows({{u"N"_s, u"1"_s}, {u"Y"_s, u"2"_s, u"b"_s, u"ignored"_s}, {}, {}, {u"beyond"_s}});
    QCOMPARE(rowsOf(grid), (QStringList{u"N|1|"_s, u"Y|2|b"_s, u"Y||"_s, u"Y||"_s}));

    // Cells are stored as typed, without trimming.
    grid.setCell(2, 3, u" kept as typed "_s);
    QCOMPARE(grid.cell(2, 3), u" kept as typed "_s);

    const TableGrid before = grid;
    // Row 0 and column 0 are below the 1-based range, and row 5 and column 4 are one past its end.
    const std::initializer_list<std::pair<int, int>> outside = {{0, 1}, {5, 1}, {1, 0}, {1, 4}};
    for (const auto &[row, column] : outside) {
        grid.setCell(row, column, u"x"_s);
        QCOMPARE(grid.cell(row, column), QString());
    }
    QCOMPARE(grid, before);
    QCOMPARE(grid.row(5), QStringList());

    // reset must give the same state as a newly built grid.
    grid.reset();
    QCOMPARE(grid, TableGrid(smallTable()));
}

void TestTableGrid::enterJump_data()
{
    // Enter moves right until the last column, then to column 1 of the next row. From the last
    // cell of the last row it wraps to row 1, column 1.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("lastColumn");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<int>("nextRow");
    QTest::addColumn<int>("nextColumn");

    QTest::newRow("first column moves right") << 2 << 1 << 3 << 4 << 2 << 2;
    QTest::newRow("before the last column") << 2 << 2 << 3 << 4 << 2 << 3;
    QTest::newRow("last column goes to the next row") << 2 << 3 << 3 << 4 << 3 << 1;
    QTest::newRow("last row wraps to row 1") << 4 << 3 << 3 << 4 << 1 << 1;
    QTest::newRow("last row, not last column") << 4 << 2 << 3 << 4 << 4 << 3;
    QTest::newRow("one-column table") << 2 << 1 << 1 << 4 << 3 << 1;
    QTest::newRow("one-column table, last row") << 4 << 1 << 1 << 4 << 1 << 1;
    QTest::newRow("512 by 15, last cell") << 512 << 15 << 15 << 512 << 1 << 1;
}

void TestTableGrid::enterJump()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(int, lastColumn);
    QFETCH(int, capacity);
    QFETCH(int, nextRow);
    QFETCH(int, nextColumn);

    const GridCell next = nextJumpCell(row, column, lastColumn, capacity);
    QCOMPARE(next.row, nextRow);
    QCOMPARE(next.column, nextColumn);
}

void TestTableGrid::errorRowText_data()
{
    // The text is prefix, row number and rule joined with no separator, and an appended value goes
    // at the end. A % in the rule is left as it is.
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<std::optional<int>>("appended");
    QTest::addColumn<QString>("expected");

    const QString prefix = u"Error row "_s;
    QTest::newRow("prefix, row, rule")
        << prefix << 3 << u"!! [Process Data Input] Name Cannot be Empty"_s << std::optional<int>()
        << u"Error row 3!! [Process Data Input] Name Cannot be Empty"_s;
    QTest::newRow("no blank added after the row") << prefix << 12 << u"!! Name"_s << std::optional<int>()
                                                  << u"Error row 12!! Name"_s;
    QTest::newRow("highest position appended") << prefix << 7 << u"!! Address must be between 0 and "_s
                                               << std::optional<int>(1499)
                                               << u"Error row 7!! Address must be between 0 and 1499"_s;
    QTest::newRow("rule text with a placeholder is not filled")
        << prefix << 2 << u"!! %d"_s << std::optional<int>() << u"Error row 2!! %d"_s;
}

void TestTableGrid::errorRowText()
{
    QFETCH(QString, prefix);
    QFETCH(int, row);
    QFETCH(QString, rule);
    QFETCH(std::optional<int>, appended);
    QFETCH(QString, expected);

    QCOMPARE(::errorRowText(prefix, row, rule, appended), expected);
}

void TestTableGrid::errorRowFormatText_data()
{
    // Only %d is filled, in order, with row, lowest and highest. A fourth %d, %s, %x, %n and a
    // lone % stay as plain text.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    // Filled with row 1, lowest 2, highest 1399.
    QTest::newRow("row, lowest, highest")
        << u"Error row %d!! [Variables] Position Read must be between %d and  %d"_s
        << u"Error row 1!! [Variables] Position Read must be between 2 and  1399"_s;
    QTest::newRow("fewer placeholders") << u"Error row %d!! bad place"_s << u"Error row 1!! bad place"_s;
    QTest::newRow("no placeholder") << u"bad place"_s << u"bad place"_s;
    QTest::newRow("more placeholders stay as they are") << u"%d: %d..%d (%d)"_s << u"1: 2..1399 (%d)"_s;
    QTest::newRow("adjacent placeholders") << u"%d%d%d"_s << u"121399"_s;
    QTest::newRow("other directives are plain text") << u"row %s %x 100% %n %d"_s << u"row %s %x 100% %n 1"_s;
    QTest::newRow("lone percent at the end") << u"%d%"_s << u"1%"_s;
}

void TestTableGrid::errorRowFormatText()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);

    // Every row is filled with row 1, lowest 2 and highest 1399.
    QCOMPARE(::errorRowFormatText(format, 1, 2, 1399), expected);
}

// The IO-Link tables' size: reset, a full fill, a copy that stays apart and a deletion across
// all 512 rows.
void TestTableGrid::fullSizeTable()
{
    // Same shape as smallTable, but 15 columns and 512 rows.
    TableDescription description;
    description.lastColumn = 15;
    description.Row_Capacity = 512;
    description.Key_Column = 2;
    description.checkBoxColumns = {1};
    description.enableText = u"Y"_s;
    description.enable_default = true;

    TableGrid grid(description);
    for (int r = 1; r <= 512; ++r) {
        QCOMPARE(grid.cell(r, 1), u"Y"_s);
        for (int c = 2; c <= 15; ++c)
            QVERIFY(grid.cell(r, c).isEmpty());
    }
    // Every key is empty in a new grid, so no row counts as used.
    QCOMPARE(usedRowCount(grid), 0);

    for (int r = 1; r <= 512; ++r) {
        for (int c = 1; c <= 15; ++c)
            grid.setCell(r, c, QString::number(r) + u':' + QString::number(c));
    }
    // Every key now holds text, so all 512 rows count as used.
    QCOMPARE(usedRowCount(grid), 512);
    QCOMPARE(grid.cell(512, 15), u"512:15"_s);

    const TableGrid filled = grid;
    // Deleting row 1 shifts 511 rows up. Row 512 becomes 15 empty cells, its check box empty text
    // rather than Y.
    Grid_Delete_Row(1, grid);
    QCOMPARE(grid.cell(1, 1), u"2:1"_s);
    QCOMPARE(grid.cell(511, 15), u"512:15"_s);
    QCOMPARE(grid.row(512), QStringList(15));
    QCOMPARE(filled.cell(1, 1), u"1:1"_s); // the copy kept its rows

    grid.reset();
    // After a full fill and a deletion, reset must still return every row to its default.
    QCOMPARE(grid, TableGrid(description));
}

QTEST_GUILESS_MAIN(TestTableGrid)
#include "tst_table_grid.moc"
