// SPDX-License-Identifier: MIT
#include "devsim/converter_simulator.h"
#include "devsim/fault_injector.h"

#include <QTest>

using namespace Transfer;

namespace {

// Port on which the application answers. The boot loader answers on BootPort. A request sent to
// the port of the program that is not running gets no reply at all, not a Nak.
constexpr quint16 AppPort = 10000;
constexpr quint16 BootPort = 2008;

// Sends one request to the simulator and decodes its answer; an empty kind when it stays silent.
struct Answer {
    // Empty when handle produced no reply, so a test can tell silence apart from any answer.
    std::optional<quint8> kind;
    QByteArray payload;
    // Copied from the device's response even when there is no reply; the tests only see it set
    // after GoToApp.
    bool memoryToKeep = false;
};

// Sends a request to the simulator and decodes the answer. The request is the kind, a fixed 42 in
// the second field, a fresh sequence number and the payload, encoded and passed to handle on the
// given port. Any reply must decode without error and echo the sequence just sent; only the kind
// and payload are handed back.
Answer ask(ConverterSimulator &device, quint16 port, Kind kind, const QByteArray &payload = {})
{
    // Shared by every call in the process, across test functions too. The first request carries 1
    // and each later one carries the next number. Being a quint16, it wraps from 65535 to 0.
    static quint16 sequence = 0;
    const auto response = device.handle(port, encodePacket({quint8(kind), 42, ++sequence, payload}));
    // Silence is returned as an empty kind, but memoryToKeep still comes from the response.
    if (!response.reply)
        return {std::nullopt, {}, response.memoryToKeep};
    const Decoded decoded = decodePacket(*response.reply);
    // Q_ASSERT only checks in builds without QT_NO_DEBUG.
    Q_ASSERT(decoded.error == DecodeError::None && decoded.packet.sequence == sequence);
    return {decoded.packet.kind, decoded.packet.payload, response.memoryToKeep};
}

// Gives 0 for any answer that is not a Nak, silence included. A comparison with a NakReason then
// fails when a different kind comes back.
quint8 nakReason(const Answer &answer)
{
    return answer.kind == quint8(Kind::Nak) ? readNak(answer.payload)->reason : 0;
}

// The order matters. The boot port stays silent until EnterBoot has been answered on the
// application port, and a Write is refused with Locked until Unlock succeeds. Both replies are
// ignored; bootLoaderGuardsItsMemory checks them.
void unlockedBootLoader(ConverterSimulator &device)
{
    (void)ask(device, AppPort, Kind::EnterBoot);
    (void)ask(device, BootPort, Kind::Unlock, payloadOf(UnlockRequest{0x07800, 0x5D2}));
}

} // namespace

class TestConverterSimulator : public QObject
{
    Q_OBJECT

private slots:
    void eachProgramListensOnItsPort();
    void bootLoaderGuardsItsMemory();
    void writesReadsAndHandsOver();
    void faultyCellStoresAnotherByte();
    void faultsAreSeeded();
};

void TestConverterSimulator::eachProgramListensOnItsPort()
{
    // Default settings and no image. At 0x7000 the memory then reads 0xFF.
    ConverterSimulator device({}, {});
    QCOMPARE(device.memory().size(), ConverterSimulator::MemoryBytes);
    QCOMPARE(quint8(device.memory().at(0x7000)), 0xFF);
    QVERIFY(!ask(device, BootPort, Kind::Hello).kind); // the boot loader is not running
    QCOMPARE(readHelloReply(ask(device, AppPort, Kind::Hello).payload)->mode, Mode::Application);
    // In application mode a Write is answered with a Nak, not ignored.
    QCOMPARE(nakReason(ask(device, AppPort, Kind::Write, payloadOf(DataBlock{0, "x"}))), quint8(NakReason::WrongMode));
    // EnterBoot is still answered on the application port; the next line shows that port falling
    // silent afterwards.
    QCOMPARE(ask(device, AppPort, Kind::EnterBoot).kind, replyKind(Kind::EnterBoot));
    QVERIFY(!ask(device, AppPort, Kind::Hello).kind); // the application has stopped
    const auto hello = readHelloReply(ask(device, BootPort, Kind::Hello).payload);
    QCOMPARE(hello->mode, Mode::BootLoader);
    QVERIFY(!hello->unlocked);
    // Damaged datagrams and replies are ignored.
    QByteArray damaged = encodePacket({quint8(Kind::Hello), 1, 1, {}});
    // One flipped bit in the encoded datagram is enough for the simulator to drop it without any
    // reply.
    damaged[5] = char(damaged[5] ^ 1);
    QVERIFY(!device.handle(BootPort, damaged).reply);
    // A packet whose kind is already a reply kind is never answered, so replies cannot set off
    // more replies.
    QVERIFY(!device.handle(BootPort, encodePacket({replyKind(Kind::Hello), 1, 1, {}})).reply);
}

void TestConverterSimulator::bootLoaderGuardsItsMemory()
{
    ConverterSimulator device({}, {});
    (void)ask(device, AppPort, Kind::EnterBoot);
    // Before Unlock, writing into the boot loader's memory is refused with Locked.
    QCOMPARE(nakReason(ask(device, BootPort, Kind::Write, payloadOf(DataBlock{0x7000, "x"}))),
             quint8(NakReason::Locked));
    // Only the exact pair unlocks. The code one higher (0x5D3), or the address four higher
    // (0x07804), are both refused with BadProtection.
    QCOMPARE(nakReason(ask(device, BootPort, Kind::Unlock, payloadOf(UnlockRequest{0x07800, 0x5D3}))),
             quint8(NakReason::BadProtection));
    QCOMPARE(nakReason(ask(device, BootPort, Kind::Unlock, payloadOf(UnlockRequest{0x07804, 0x5D2}))),
             quint8(NakReason::BadProtection));
    QCOMPARE(ask(device, BootPort, Kind::Unlock, payloadOf(UnlockRequest{0x07800, 0x5D2})).kind,
             replyKind(Kind::Unlock));
    // The highest valid address. A two-byte write there would end one byte past memory, so it is
    // refused as a whole.
    const quint32 last = ConverterSimulator::MemoryBytes - 1;
    QCOMPARE(nakReason(ask(device, BootPort, Kind::Write, payloadOf(DataBlock{last, "xy"}))),
             quint8(NakReason::OutOfRange));
    // 0xFFFFFFFF plus length 2 wraps to 1 in 32 bits. It is still refused with OutOfRange, so the
    // range check does not rely on the wrapped sum.
    QCOMPARE(nakReason(ask(device, BootPort, Kind::Erase, payloadOf(EraseRequest{0xFFFFFFFF, 2}))),
             quint8(NakReason::OutOfRange));
    // A two-byte payload is too short to be a read request, so it gets BadRequest rather than a
    // range error.
    QCOMPARE(nakReason(ask(device, BootPort, Kind::Read, QByteArray("\x00\x00", 2))), quint8(NakReason::BadRequest));
    // Code 0x07 is refused. The same request with code 0x02 in writesReadsAndHandsOver does store
    // its bytes.
    QCOMPARE(nakReason(ask(device, BootPort, Kind::InternalData, payloadOf(InternalDataRequest{0x07810, 0x07, "a"}))),
             quint8(NakReason::Unsupported));
    // A kind the boot loader does not know is refused with Unsupported, not ignored.
    QCOMPARE(nakReason(ask(device, BootPort, Kind(0x33))), quint8(NakReason::Unsupported));
    QCOMPARE(quint8(device.memory().at(int(last))), 0xFF); // nothing refused was stored
}

void TestConverterSimulator::writesReadsAndHandsOver()
{
    ConverterSimulator device({}, {});
    unlockedBootLoader(device);
    // Writes four bytes at 0x80000 with the boot loader unlocked.
    QCOMPARE(ask(device, BootPort, Kind::Write, payloadOf(DataBlock{0x80000, "bank"})).kind, replyKind(Kind::Write));
    const auto read = readDataBlock(ask(device, BootPort, Kind::Read, payloadOf(ReadRequest{0x7FFFE, 8})).payload);
    // Reading eight bytes from 0x7FFFE covers two bytes on each side of the write; untouched bytes
    // read 0xFF. The literal is split because "\xFFbank" would read b and a as more hex digits.
    QCOMPARE(read->data, QByteArray("\xFF\xFF" "bank\xFF\xFF"));
    (void)ask(device, BootPort, Kind::Stamp, payloadOf(StampRequest{0x07A00, 0x02}));
    (void)ask(device, BootPort, Kind::InternalData, payloadOf(InternalDataRequest{0x07810, 0x02, QByteArray("\x00\x01", 2)}));
    (void)ask(device, BootPort, Kind::Erase, payloadOf(EraseRequest{0x80001, 2}));
    // The erase of two bytes from 0x80001 reset "an" to 0xFF and kept the first and last bytes.
    QCOMPARE(device.memory().mid(0x80000, 4), QByteArray("b\xFF\xFFk"));
    // Stamp stores its one value byte at its address.
    QCOMPARE(device.memory().at(0x07A00), '\x02');
    QCOMPARE(device.memory().mid(0x07810, 2), QByteArray("\x00\x01", 2));

    const Answer handOver = ask(device, BootPort, Kind::GoToApp);
    QCOMPARE(handOver.kind, replyKind(Kind::GoToApp));
    // memoryToKeep is set on the hand-over reply.
    QVERIFY(handOver.memoryToKeep);
    QCOMPARE(device.mode(), Mode::Application);
    // Back in the boot loader, the protection holds again.
    (void)ask(device, AppPort, Kind::EnterBoot);
    // Re-entering the boot loader locks it again; the earlier Unlock does not survive GoToApp.
    QCOMPARE(nakReason(ask(device, BootPort, Kind::Write, payloadOf(DataBlock{0, "x"}))), quint8(NakReason::Locked));
}

void TestConverterSimulator::faultyCellStoresAnotherByte()
{
    SimulatorSettings settings;
    settings.faultyAddress = 0x80002;
    // A 16-byte image of zeros is loaded at address 0 and must survive the write elsewhere.
    ConverterSimulator device(settings, QByteArray(16, '\0'));
    unlockedBootLoader(device);
    (void)ask(device, BootPort, Kind::Write, payloadOf(DataBlock{0x80000, "abcd"}));
    QCOMPARE(device.memory().mid(0x80000, 4), QByteArray("abbd")); // 'c' with its lowest bit flipped
    QCOMPARE(device.memory().mid(0, 16), QByteArray(16, '\0'));      // the file's content was kept
}

void TestConverterSimulator::faultsAreSeeded()
{
    // For one seed, records 200 rounds as a byte each. Bit 1 is set when lose() is true, bit 2
    // when duplicate() is true, and bit 4 when damage changed eight zero bytes.
    const auto pattern = [](quint32 seed) {
        FaultInjector faults({30, 20, 10}, seed);
        QByteArray seen;
        for (int i = 0; i < 200; ++i) {
            const QByteArray damaged = faults.damage(QByteArray(8, '\0'));
            seen.append(char((faults.lose() ? 1 : 0) | (faults.duplicate() ? 2 : 0)
                             | (damaged != QByteArray(8, '\0') ? 4 : 0)));
        }
        return seen;
    };
    const QByteArray first = pattern(7);
    // The same seed gives the same 200 results, so a fault run can be repeated.
    QCOMPARE(pattern(7), first);
    QVERIFY(pattern(8) != first);
    // A zero byte is a round with no fault. With these settings, between 51 and 149 of the 200
    // rounds are fault-free.
    QVERIFY(first.count('\0') > 50 && first.count('\0') < 150); // faults, but not every time
    // With all three values zero, no fault ever happens.
    FaultInjector none({0, 0, 0}, 1);
    for (int i = 0; i < 100; ++i)
        QVERIFY(!none.lose() && !none.duplicate() && none.damage("x") == "x");
}

QTEST_GUILESS_MAIN(TestConverterSimulator)
#include "tst_converter_simulator.moc"
