// SPDX-License-Identifier: MIT
// The simulated converter fed datagrams from the network. The fuzzer's bytes are one datagram's
// header and payload; the CRC is put right so that most inputs reach the device's logic (a
// second, untouched copy checks the decoder on raw bytes). Whatever comes in, the device answers
// with a well-formed datagram of the same session and number or stays silent, and its memory
// keeps its size.
#include "devsim/converter_simulator.h"
#include "fuzz_check.h"

#include <zlib.h>

using namespace Transfer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    static ConverterSimulator device(SimulatorSettings{}, QByteArray());

    const Decoded raw = decodePacket(input);
    if (raw.error == DecodeError::None)
        FUZZ_CHECK(encodePacket(raw.packet) == input, QString());

    QByteArray datagram = input;
    const quint32 crc = quint32(crc32(crc32(0L, nullptr, 0), reinterpret_cast<const Bytef *>(datagram.constData()),
                                      uInt(datagram.size())));
    putU32(datagram, crc);
    const Decoded request = decodePacket(datagram);
    for (const quint16 port : {quint16(10000), quint16(2008)}) {
        const ConverterSimulator::Response response = device.handle(port, datagram);
        FUZZ_CHECK(device.memory().size() == ConverterSimulator::MemoryBytes, QString());
        if (!response.reply)
            continue;
        FUZZ_CHECK(request.error == DecodeError::None, QString());
        const Decoded reply = decodePacket(*response.reply);
        FUZZ_CHECK(reply.error == DecodeError::None, decodeErrorText(reply.error));
        FUZZ_CHECK(reply.packet.session == request.packet.session && reply.packet.sequence == request.packet.sequence,
                   QString());
        FUZZ_CHECK(reply.packet.kind == (request.packet.kind | ReplyBit) || reply.packet.kind == quint8(Kind::Nak),
                   QString::number(reply.packet.kind));
    }
    return 0;
}
