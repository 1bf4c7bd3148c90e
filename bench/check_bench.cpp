// SPDX-License-Identifier: MIT
// tessaro-check-bench: times the project check on a project with every table full: the
// analysis of the read tables, the same with the five files read, the map picture, the check
// window opened (files read, list filled, map painted) and one resize with its repaint. A
// programme to run by hand, not a test.
#include "bench_figures.h"
#include "analysis/map_svg.h"
#include "analysis/project_check.h"
#include "analysis/project_check_window.h"
#include "tables/table_engine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Decimal text of value, the form in which every table cell is held.
QString text(int value)
{
    return QString::number(value);
}

// Every table full. The positions wrap around the arrays, so the Write and Read lists store
// into bytes other rows use too: the check has thousands of warnings to word, as a project
// gone wrong would.
ProjectTables fullTables()
{
    ProjectTables t;
    // Each pass appends one input item, one output item and one variable, so all three IO-Link
    // lists end at IOLinkRowCapacity rows.
    for (int i = 0; i < IOLinkRowCapacity; ++i) {
        IOLinkProcessDataRow item;
        item.Name = u"Item"_s;
        item.Length = u"2"_s;
        t.ioLink.Process_Data_Input.append(item);
        t.ioLink.Process_Data_Output.append(item);
        IOLinkVariableRow variable;
        variable.Index = text(100 + i);
        variable.Access = u"Read Write"_s;
        variable.Length = u"16"_s;
        // Read and Write name the same position for each variable, so every byte pair is used
        // twice.
        variable.PositionRead = text(128 + i * 2);
        variable.StartBitRead = u"0"_s;
        variable.PositionWrite = text(128 + i * 2);
        variable.StartBitWrite = u"0"_s;
        t.ioLink.Variables.append(variable);
    }
    for (int i = 0; i < SdoServerRowCapacity; ++i) {
        // Four consecutive address cells per row, each taken modulo 1500. At row 375, i * 4
        // reaches 1500 and wraps to 0, so later rows reuse the bytes of the first rows. The same
        // row goes into both SDO_Read and SDO_Write.
        SdoServerRow row{text(0x2000 + i), u"0"_s, u"4"_s, text(i * 4 % 1500), text((i * 4 + 1) % 1500),
                         text((i * 4 + 2) % 1500), text((i * 4 + 3) % 1500), {}, {}};
        t.sdoServer.SDO_Read.append(row);
        t.sdoServer.SDO_Write.append(row);
    }
    for (int i = 0; i < SdoClientRowCapacity; ++i) {
        // a and b are two consecutive bytes from 1000 upward, modulo 1500. Row 250 gives 1500 %
        // 1500 = 0 and 1, the start of the server's range.
        const QString a = text((1000 + i * 2) % 1500);
        const QString b = text((1001 + i * 2) % 1500);
        // Read and Write rows share node, index, sub-index, length, time and both addresses. The
        // Write row adds "N" before the addresses.
        t.sdoClient.SDO_Read.append({u"5"_s, text(0x6000 + i), u"0"_s, u"2"_s, u"100"_s, a, b, {}, {}, {}, {}});
        t.sdoClient.SDO_Write.append({u"5"_s, text(0x6000 + i), u"0"_s, u"2"_s, u"100"_s, u"N"_s, a, b, {}, {}, {}, {}});
    }
    for (int i = 0; i < PdoRowCapacity; ++i) {
        PdoReceiveRow receive;
        PdoTransmitRow transmit;
        receive.COB_ID = text(0x200 + i);
        transmit.COB_ID = text(0x180 + i);
        receive.Dimension = transmit.Dimension = u"8"_s;
        // All eight address cells are set through the member-pointer table addressCells, from 1300
        // + i * 8 upward. Receive and transmit rows get the same bytes.
        for (int k = 0; k < 8; ++k) {
            receive.*PdoReceiveRow::addressCells[std::size_t(k)] = text(1300 + i * 8 + k);
            transmit.*PdoTransmitRow::addressCells[std::size_t(k)] = text(1300 + i * 8 + k);
        }
        receive.TimeOut = transmit.Send_Time = u"0"_s;
        t.pdo.Receive_PDO.append(receive);
        t.pdo.Transmit_PDO.append(transmit);
    }
    return t;
}


// Calls work runs times, each under a fresh timer, and returns the samples unsorted.
// Figures::print sorts them.
template <typename Work>
Figures timed(int runs, Work work)
{
    Figures figures;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        figures.samples.push_back(msSince(timer));
    }
    return figures;
}

} // namespace

int main(int argc, char *argv[])
{
    // Falls back to the offscreen platform only when the caller names none, so the window can be
    // shown without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    constexpr int Runs = 20;

    const ProjectTables tables = fullTables();
    QTemporaryDir dir;
    ProjectState project;
    project.Project_Dir = dir.path();
    // Set_Files derives the file paths from Project_Dir, so it must come after Project_Dir is set.
    project.Set_Files();
    // Writes the tables one after another; && stops at the first write that fails.
    const bool written = writeFileAtomically(project.files.File_IOLink_Slave, writeTable<IOLinkSlaveFile>(tables.ioLink)).ok
        && writeFileAtomically(project.files.File_SDO_Server, writeTable<SdoServerFile>(tables.sdoServer)).ok
        && writeFileAtomically(project.files.File_SDO_Client, writeTable<SdoClientFile>(tables.sdoClient)).ok
        && writeFileAtomically(project.files.File_PDO, writeTable<PdoFile>(tables.pdo)).ok;
    if (!written) {
        std::fprintf(stderr, "the project files could not be written\n");
        return 1;
    }

    // This single check feeds the warning count, the picture size and every run of the map picture
    // benchmark.
    const ProjectCheck check = checkProject(tables);
    std::printf("full tables: %lld warnings, map picture %lld bytes\n", qlonglong(check.warnings.size()),
                qlonglong(mapSvg(check).size()));
    std::printf("%-42s %5s %10s %10s %10s\n", "measurement", "runs", "median ms", "min ms", "max ms");

    (void)checkProject(tables); // warm-up
    timed(Runs, [&] { (void)checkProject(tables); }).print("analysis of the read tables");
    // This overload reads the files on every run, so file reading and parsing fall inside each
    // sample.
    timed(Runs, [&] { (void)checkProject(project.files); }).print("analysis with the four files read");
    timed(Runs, [&] { (void)mapSvg(check); }).print("map picture (SVG)");

    // The window is built once; each loop pass shows it and hides it again.
    ProjectCheckWindow window(project.files);
    Figures opened;
    // <= Runs gives Runs + 1 passes. Pass 0 is printed on its own as the cold figure, and the
    // other Runs passes are sampled.
    for (int run = 0; run <= Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        // repaint paints synchronously, so the painted list and map lie inside the timed span.
        window.repaint();
        QCoreApplication::processEvents();
        if (run > 0) // the first opening pays for fonts and style
            opened.samples.push_back(msSince(timer));
        else
            std::printf("%-42s %5d %10.3f\n", "check window opened (cold)", 1, msSince(timer));
        // Hiding and processing events lets the next pass show the window from the hidden state.
        window.hide();
        QCoreApplication::processEvents();
    }
    opened.print("check window opened");

    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    // next++ % 5 cycles through these five sizes in order, so 100 runs make 20 rounds. Each size
    // differs from the one before it.
    const QSize sizes[] = {{1100, 860}, {800, 600}, {1400, 1000}, {640, 480}, {1920, 1080}};
    int next = 0;
    timed(5 * Runs, [&] {
        window.resize(sizes[next++ % 5]);
        window.repaint();
    }).print("resize with repaint");
    return 0;
}
