// SPDX-License-Identifier: MIT
// tessaro-devsim: a simulated converter on an address of this machine, for the updater's tests
// and demonstrations. Runs in the foreground and stops after a quiet time or on a signal.
#include "common/file_io.h"
#include "common/file_read.h"
#include "devsim/simulator_server.h"

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const char Usage[] =
    "Usage: tessaro-devsim [OPTIONS]\n"
    "A simulated converter answering the updater on an address of this machine.\n"
    "\n"
    "  --address A.B.C.D         the device's address, in 127.0.0.0/8 (default 127.0.0.1)\n"
    "  --memory FILE             the device's 1 MiB memory as a raw image (byte A of the file is\n"
    "                            address A); created erased (0xFF) when missing, written when the\n"
    "                            boot loader hands over to the application and when the simulator\n"
    "                            stops; without it the memory is not kept\n"
    "  --application-port N      the application's UDP port (default 10000)\n"
    "  --boot-port N             the boot loader's UDP port (default 2008)\n"
    "  --protection CODE         the boot loader's protection code (default 0x5D2)\n"
    "  --protection-address A    where the protection code lives (default 0x07800)\n"
    "  --boot                    start in the boot loader instead of the application\n"
    "  --drop PERCENT            lose this share of the datagrams, both ways (default 0)\n"
    "  --duplicate PERCENT       send this share of the answers twice, the copy late (default 0)\n"
    "  --corrupt PERCENT         damage one bit of this share of the datagrams, both ways\n"
    "  --seed N                  seed of the faults above (default 1)\n"
    "  --stop-after N            fall silent after N datagrams received\n"
    "  --faulty-address A        a memory cell that stores the lowest bit of every byte flipped\n"
    "  --idle-timeout SECONDS    stop after this long without a datagram (default 30)\n"
    "  -h, --help                show this text\n"
    "\n"
    "Prints one line when it answers. Exit codes: 0 stopped, 1 failed, 2 usage error.\n";

// Written only by the signal handler; a volatile sig_atomic_t is the kind of object a handler may
// write.
volatile std::sig_atomic_t stopRequested = 0;

// The handler only sets the flag; the polling timer in main turns it into an ordinary exit of the
// event loop.
void requestStop(int)
{
    stopRequested = 1;
}

// Exit code 2 marks a usage error, and the usage text follows the reason.
int usageError(const QString &why)
{
    std::fprintf(stderr, "tessaro-devsim: %s\n\n%s", qPrintable(why), Usage);
    return 2;
}

// Exit code 1 marks a failure at run time, without the usage text.
int failure(const QString &why)
{
    std::fprintf(stderr, "tessaro-devsim: %s\n", qPrintable(why));
    return 1;
}

struct Parsed {
    ServerOptions options;
    bool help = false;
    QString error;
};

// Reads options from left to right. -h or --help ends parsing at once, --boot takes no value,
// every other option takes the next argument, and the first error stops parsing. An option given
// twice keeps its last value. The ports are checked only after all options are read.
Parsed parseArguments(QStringList arguments)
{
    Parsed parsed;
    ServerOptions &options = parsed.options;
    while (!arguments.isEmpty()) {
        const QString name = arguments.takeFirst();
        if (name == u"-h"_s || name == u"--help"_s) {
            parsed.help = true;
            return parsed;
        }
        if (name == u"--boot"_s) {
            options.device.startMode = Transfer::Mode::BootLoader;
            continue;
        }
        // A last argument with no value after it is reported as needing a value if it starts with
        // "--", and as unexpected otherwise.
        if (arguments.isEmpty()) {
            parsed.error = name.startsWith(u"--"_s) ? u"%1 needs a value"_s.arg(name)
                                                    : u"unexpected argument %1"_s.arg(name);
            return parsed;
        }
        const QString value = arguments.takeFirst();
        // On a value that is not a number up to max, this records the error and returns 0; the 0
        // is stored, but the loop returns before it is used.
        const auto number = [&](quint32 max) {
            const auto read = Transfer::readNumber(value, max);
            if (!read)
                parsed.error = u"%1 takes a number up to %2, not %3"_s.arg(name).arg(max).arg(value);
            return read.value_or(0);
        };
        if (name == u"--address"_s) {
            const QHostAddress address(value);
            // Only IPv4 loopback addresses pass; a refused address is still stored, but the error
            // ends parsing.
            if (address.protocol() != QAbstractSocket::IPv4Protocol || !address.isLoopback())
                parsed.error = u"--address takes an address of this machine, 127.x.y.z, not %1"_s.arg(value);
            options.address = address;
        } else if (name == u"--memory"_s) {
            options.memoryFile = value;
        } else if (name == u"--application-port"_s) {
            options.device.applicationPort = quint16(number(65535));
        } else if (name == u"--boot-port"_s) {
            options.device.bootPort = quint16(number(65535));
        } else if (name == u"--protection"_s) {
            options.device.protectionCode = quint16(number(0xFFFF));
        } else if (name == u"--protection-address"_s) {
            // Addresses are limited to MemoryBytes - 1 = 1048575, the last cell of memory.
            options.device.protectionAddress = number(ConverterSimulator::MemoryBytes - 1);
        } else if (name == u"--drop"_s) {
            options.faults.dropPercent = int(number(100));
        } else if (name == u"--duplicate"_s) {
            options.faults.duplicatePercent = int(number(100));
        } else if (name == u"--corrupt"_s) {
            options.faults.corruptPercent = int(number(100));
        } else if (name == u"--seed"_s) {
            options.seed = number(0xFFFFFFFFu);
        } else if (name == u"--stop-after"_s) {
            options.answerLimit = number(0xFFFFFFFFu);
        } else if (name == u"--faulty-address"_s) {
            options.device.faultyAddress = number(ConverterSimulator::MemoryBytes - 1);
        } else if (name == u"--idle-timeout"_s) {
            // At most 86400 seconds, so the product 86400000 ms fits in an int; zero is refused
            // only when the value was a valid number, so an unreadable value reports the number
            // error instead.
            const quint32 seconds = number(86400);
            if (parsed.error.isEmpty() && seconds == 0)
                parsed.error = u"--idle-timeout takes 1 second or more"_s;
            options.idleTimeoutMs = int(seconds) * 1000;
        } else {
            parsed.error = u"unknown option %1"_s.arg(name);
        }
        if (!parsed.error.isEmpty())
            return parsed;
    }
    // Example: --application-port 2008 together with the default boot port of 2008 is refused
    // here.
    if (options.device.applicationPort == 0 || options.device.bootPort == 0
        || options.device.applicationPort == options.device.bootPort)
        parsed.error = u"the application and boot ports must be two different ports from 1 to 65535"_s;
    return parsed;
}

// The memory file's content, or an erased memory (written at once) when there is no file yet.
bool loadMemory(const QString &path, QByteArray &memory, QString &error)
{
    // The memory starts erased; without a path it exists only while the process runs.
    memory = QByteArray(ConverterSimulator::MemoryBytes, char(0xFF));
    if (path.isEmpty())
        return true;
    // A missing file is created erased at once, so the file exists from the start.
    if (!fileOrLinkExists(path)) {
        const FileResult written = writeFileAtomically(path, memory);
        error = written.error;
        return written.ok;
    }
    QByteArray bytes;
    const ReadOutcome read = readFileBytes(path, bytes);
    if (read.status != ReadStatus::Loaded) {
        error = read.error;
        return false;
    }
    // A shorter file fills the memory from address 0, and the rest stays 0xFF. Example: a
    // 4096-byte file sets addresses 0 to 4095.
    if (bytes.size() > ConverterSimulator::MemoryBytes) {
        error = u"%1 is larger than the device's memory of 1 MiB"_s.arg(path);
        return false;
    }
    memory.replace(0, bytes.size(), bytes);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    // mid(1) drops the program name.
    const Parsed parsed = parseArguments(QCoreApplication::arguments().mid(1));
    if (parsed.help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (!parsed.error.isEmpty())
        return usageError(parsed.error);

    QByteArray memory;
    QString error;
    if (!loadMemory(parsed.options.memoryFile, memory, error))
        return failure(error);
    SimulatorServer server(parsed.options, memory);
    if (!server.start(error))
        return failure(error);

    int exitCode = 0;
    // A quiet time ends with exit code 0; a failure to keep the memory prints the reason and ends
    // with exit code 1.
    QObject::connect(&server, &SimulatorServer::idle, &application, [] { QCoreApplication::exit(0); });
    QObject::connect(&server, &SimulatorServer::failed, &application, [&](const QString &why) {
        std::fprintf(stderr, "tessaro-devsim: the memory cannot be kept: %s\n", qPrintable(why));
        exitCode = 1;
        QCoreApplication::exit(1);
    });
    std::signal(SIGTERM, requestStop);
    std::signal(SIGINT, requestStop);
    QTimer signalWatch;
    // Polls the flag every 50 ms, so a signal stops the event loop within about that time.
    QObject::connect(&signalWatch, &QTimer::timeout, &application, [] {
        if (stopRequested)
            QCoreApplication::exit(0);
    });
    signalWatch.start(50);

    std::printf("tessaro-devsim: ready on %s, application port %u, boot port %u\n",
                qPrintable(parsed.options.address.toString()), unsigned(parsed.options.device.applicationPort),
                unsigned(parsed.options.device.bootPort));
    // Flushes so that a reader on a pipe sees the ready line at once instead of when the buffer
    // fills.
    std::fflush(stdout);
    QCoreApplication::exec();
    // However the loop ended, the memory is written once more, and a failure here gives exit code
    // 1 even after an idle stop.
    if (!server.keepMemory(error))
        return failure(u"the memory cannot be kept: %1"_s.arg(error));
    return exitCode;
}
