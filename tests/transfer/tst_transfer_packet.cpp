// SPDX-License-Identifier: MIT
#include "transfer/transfer_messages.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Transfer;

// QTest data columns need a registered metatype. Without this, DecodeError could not be used in
// refusals_data.
Q_DECLARE_METATYPE(Transfer::DecodeError)

class TestTransferPacket : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void refusals_data();
    void refusals();
    void payloadReaders();
    void numbers_data();
    void numbers();
};

void TestTransferPacket::roundTrip_data()
{
    QTest::addColumn<Packet>("packet");
    // 0xDEADBEEF fills all 32 bits of the second field and the payload is empty, so only the
    // header and CRC are encoded.
    QTest::newRow("empty payload") << Packet{quint8(Kind::Hello), 0xDEADBEEF, 0, {}};
    // Sequence 65535 is the largest quint16, and the payload is a block of MaxBlock bytes, the
    // largest a DataBlock may carry.
    QTest::newRow("full block") << Packet{quint8(Kind::Write), 1, 65535,
                                          payloadOf(DataBlock{0x80000, QByteArray(MaxBlock, char(0xA5))})};
    QTest::newRow("nak") << Packet{quint8(Kind::Nak), 7, 300, payloadOf(NakPayload{quint8(Kind::Unlock), 3})};
}

void TestTransferPacket::roundTrip()
{
    QFETCH(Packet, packet);
    const QByteArray bytes = encodePacket(packet);
    // The encoding has no padding: header, payload, then CRC. An empty payload gives HeaderBytes +
    // CrcBytes.
    QCOMPARE(bytes.size(), HeaderBytes + packet.payload.size() + CrcBytes);
    const Decoded decoded = decodePacket(bytes);
    QCOMPARE(decoded.error, DecodeError::None);
    // The whole packet must come back equal, payload included, not just the kind.
    QVERIFY(decoded.packet == packet);
}

void TestTransferPacket::refusals_data()
{
    QTest::addColumn<QByteArray>("datagram");
    QTest::addColumn<DecodeError>("error");
    // A valid read request. Every row below except the first and the oversized one damages a copy
    // of it.
    const QByteArray good = encodePacket({quint8(Kind::Read), 5, 9, payloadOf(ReadRequest{0x7000, 16})});

    QTest::newRow("empty") << QByteArray() << DecodeError::Short;
    // A header without its CRC is still Short, so the CRC bytes count towards the minimum length.
    QTest::newRow("header only") << good.left(HeaderBytes) << DecodeError::Short;
    // encodePacket accepts a payload of MaxPayload + 1 bytes; it is decodePacket that rejects it,
    // with Oversized.
    QByteArray oversized = encodePacket({quint8(Kind::Write), 5, 9, QByteArray(MaxPayload + 1, 'x')});
    QTest::newRow("payload over a block") << oversized << DecodeError::Oversized;
    QByteArray foreign = good;
    foreign[0] = 'X';
    QTest::newRow("foreign magic") << foreign << DecodeError::BadMagic;
    QByteArray version = good;
    // A different protocol version is reported as BadMagic too, so the version byte is checked
    // with the magic.
    version[2] = char(ProtocolVersion + 1);
    QTest::newRow("other version") << version << DecodeError::BadMagic;
    // One byte fewer or one byte more both give BadLength: the datagram must have exactly the
    // length its header implies.
    QTest::newRow("cut short") << good.left(good.size() - 1) << DecodeError::BadLength;
    QTest::newRow("trailing byte") << good + 'x' << DecodeError::BadLength;
    // Flips bit 0x10 at two header positions, at a payload byte and at the last byte, which lies
    // in the CRC. Each copy must be refused with BadChecksum.
    for (const int at : {3, 8, HeaderBytes + 2, int(good.size()) - 1}) {
        QByteArray damaged = good;
        damaged[at] = char(damaged[at] ^ 0x10);
        QTest::addRow("bit flipped at %d", at) << damaged << DecodeError::BadChecksum;
    }
}

void TestTransferPacket::refusals()
{
    QFETCH(QByteArray, datagram);
    QFETCH(DecodeError, error);
    QCOMPARE(decodePacket(datagram).error, error);
}

void TestTransferPacket::payloadReaders()
{
    // Each layout reads back what was written and refuses a payload one byte off.
    const QByteArray hello = payloadOf(HelloReply{Mode::BootLoader, true, 1 << 20, 512});
    QCOMPARE(readHelloReply(hello)->maxBlock, 512);
    QVERIFY(!readHelloReply(hello + 'x'));
    // A block size of 0 makes the whole reply unreadable.
    QVERIFY(!readHelloReply(payloadOf(HelloReply{Mode::BootLoader, true, 1, 0}))); // no block size

    const auto block = readDataBlock(payloadOf(DataBlock{0x07000, "abc"}));
    QCOMPARE(block->address, 0x07000u);
    QCOMPARE(block->data, QByteArray("abc"));
    // A DataBlock must carry at least one byte and at most MaxBlock.
    QVERIFY(!readDataBlock(payloadOf(DataBlock{0x07000, {}})));
    QVERIFY(!readDataBlock(payloadOf(DataBlock{0, QByteArray(MaxBlock + 1, 'x')})));

    // A read length must be between 1 and MaxBlock.
    QVERIFY(!readReadRequest(payloadOf(ReadRequest{0, 0})));
    QVERIFY(!readReadRequest(payloadOf(ReadRequest{0, MaxBlock + 1})));
    QCOMPARE(readUnlockRequest(payloadOf(UnlockRequest{0x07800, 0x5D2}))->code, 0x5D2);
    // An UnlockRequest cut to five bytes is refused.
    QVERIFY(!readUnlockRequest(payloadOf(UnlockRequest{}).left(5)));
    QCOMPARE(readStampRequest(payloadOf(StampRequest{0x07A00, 2}))->value, 2);
    // InternalData payloads are limited to MaxInternalData bytes.
    QVERIFY(!readInternalDataRequest(payloadOf(InternalDataRequest{0, 2, QByteArray(MaxInternalData + 1, 'x')})));
    QCOMPARE(readNak(payloadOf(NakPayload{3, 2}))->reason, 2);
}

void TestTransferPacket::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("max");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("value");
    // readNumber takes decimal, or hex only after a 0x or 0X prefix; leading zeros after the
    // prefix are accepted.
    QTest::newRow("hex with leading zero") << u"0x07000"_s << 0xFFFFFFFFu << true << 0x7000u;
    QTest::newRow("hex upper case") << u"0X5D2"_s << 0xFFFFu << true << 0x5D2u;
    QTest::newRow("decimal") << u"10000"_s << 65535u << true << 10000u;
    // A value above max is refused, not clamped: 65536 against 65535.
    QTest::newRow("above max") << u"65536"_s << 65535u << false << 0u;
    // Hex digits without a prefix are not read as hex; "5D2" is refused outright.
    QTest::newRow("hex digits without 0x") << u"5D2"_s << 0xFFFFu << false << 0u;
    QTest::newRow("bare 0x") << u"0x"_s << 0xFFu << false << 0u;
    QTest::newRow("sign") << u"-1"_s << 0xFFu << false << 0u;
    QTest::newRow("blank inside") << u"0x 02"_s << 0xFFu << false << 0u;
    // 0x100000000 needs 33 bits. It is refused even with max 0xFFFFFFFF, so the value does not
    // wrap to 0.
    QTest::newRow("nine hex digits") << u"0x100000000"_s << 0xFFFFFFFFu << false << 0u;
}

void TestTransferPacket::numbers()
{
    QFETCH(QString, text);
    QFETCH(quint32, max);
    QFETCH(bool, valid);
    QFETCH(quint32, value);
    const auto read = readNumber(text, max);
    QCOMPARE(read.has_value(), valid);
    // The value is compared only for accepted text.
    if (valid)
        QCOMPARE(*read, value);
}

QTEST_GUILESS_MAIN(TestTransferPacket)
#include "tst_transfer_packet.moc"
