// SPDX-License-Identifier: MIT
// tessaro-update-bench: both configuration images (bank 1 and a full bank 2, the sizes full
// tables give) written and read back over loopback into tessaro-devsim, on a clean link and with
// 20 % of the datagrams lost, beside the loopback round trip of one small request, so that the gap
// to the link's limit shows. A programme to run by hand, not a test; it starts and stops its own
// simulator on 127.0.0.77.
#include "updater/udp_link.h"
#include "updater/updater.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const QString Address = u"127.0.0.77"_s;
constexpr int Bank1Bytes = 2048;
constexpr int Bank2Bytes = 67612; // bank2.bin of a project with every table full
constexpr int Runs = 5;

class Simulator
{
public:
    explicit Simulator(const QStringList &faults)
    {
        const QString program = QCoreApplication::applicationDirPath() + u"/../bin/tessaro-devsim"_s;
        m_process.start(program, QStringList{u"--address"_s, Address, u"--idle-timeout"_s, u"30"_s} + faults);
        m_process.waitForReadyRead(5000);
        m_ready = m_process.readAllStandardOutput().contains("ready");
    }
    ~Simulator()
    {
        ::kill(pid_t(m_process.processId()), SIGTERM);
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    [[nodiscard]] bool ready() const { return m_ready; }

private:
    QProcess m_process;
    bool m_ready = false;
};

JobOperation operation(int number, quint32 address, int size, bool last)
{
    JobOperation op;
    op.number = number;
    op.port = 2008;
    op.fileName = u"bank%1.bin"_s.arg(number);
    op.startAddress = address;
    op.readBack = true;
    op.goToAppAfter = last;
    op.content = QByteArray(size, '\0');
    for (int i = 0; i < size; ++i)
        op.content[i] = char(i * 13 + number);
    return op;
}

UpdaterJob configurationJob()
{
    UpdaterJob job;
    job.address = Address;
    job.applicationPort = 10000;
    job.bootPort = 2008;
    job.protectionAddress = 0x07800;
    job.protectionCode = 0x5D2;
    job.operations = {operation(1, 0x07000, Bank1Bytes, false), operation(2, 0x80000, Bank2Bytes, true)};
    return job;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median milliseconds of a whole configuration update; retries summed over the runs.
bool timeUpdates(const QStringList &faults, const QString &name)
{
    Simulator simulator(faults);
    if (!simulator.ready()) {
        std::fprintf(stderr, "the simulator did not start\n");
        return false;
    }
    const UpdaterJob job = configurationJob();
    std::vector<double> times;
    int retries = 0;
    for (int run = 0; run < Runs; ++run) {
        UdpLink link{QHostAddress(Address)};
        QString error;
        if (!link.open(error))
            return false;
        const UpdateResult result = runUpdate(job, link, {});
        if (!result.ok) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(result.message()));
            return false;
        }
        times.push_back(double(result.elapsedMs));
        retries += result.retries;
    }
    const double ms = median(times);
    const double bytes = double(job.totalBytes());
    std::printf("%-38s %5d %9.0f %9.0f %9.0f %10.0f %8d\n", qPrintable(name), Runs, ms,
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()),
                bytes / 1024.0 / (ms / 1000.0), retries);
    return true;
}

// Median microseconds of one Hello and its answer; also what stop-and-wait could reach with
// full blocks at that round trip.
bool timeRoundTrip()
{
    Simulator simulator({});
    if (!simulator.ready())
        return false;
    UdpLink link{QHostAddress(Address)};
    QString error;
    if (!link.open(error))
        return false;
    RequestChannel channel(link, 99);
    std::vector<double> times;
    for (int i = 0; i < 2000; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (channel.exchange(10000, Transfer::Kind::Hello, {}).status != Exchange::Status::Answered)
            return false;
        times.push_back(double(clock.nsecsElapsed()) / 1000.0);
    }
    const double us = median(times);
    std::printf("loopback round trip (Hello)            median %.1f us; stop-and-wait limit with 1024-byte "
                "blocks %.0f KiB/s\n",
                us, 1024.0 / 1024.0 / (us / 1e6));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    std::printf("configuration update: bank 1 %d bytes + bank 2 %d bytes, each written and read back\n", Bank1Bytes,
                Bank2Bytes);
    std::printf("%-38s %5s %9s %9s %9s %10s %8s\n", "measurement", "runs", "median ms", "min ms", "max ms",
                "KiB/s", "retries");
    const bool ok = timeUpdates({}, u"clean loopback"_s)
                    && timeUpdates({u"--drop"_s, u"20"_s, u"--seed"_s, u"5"_s}, u"20 % of datagrams lost"_s)
                    && timeUpdates({u"--drop"_s, u"20"_s, u"--duplicate"_s, u"10"_s, u"--corrupt"_s, u"5"_s},
                                   u"lost 20 %, repeated 10 %, damaged 5 %"_s)
                    && timeRoundTrip();
    return ok ? 0 : 1;
}
