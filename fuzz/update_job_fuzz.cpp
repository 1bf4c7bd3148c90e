// SPDX-License-Identifier: MIT
// The updater's reader of Ethernet_Update.xml on any bytes: it refuses with a reason naming the
// job, or gives a job with a device address and at least one operation naming a file.
#include "fuzz_check.h"
#include "updater/updater_job.h"

#include "common/conversions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const JobRead read = parseUpdaterJob(bytes, QStringLiteral("Ethernet_Update.xml"));
    if (!read.ok) {
        FUZZ_CHECK(read.error.startsWith(QStringLiteral("Ethernet_Update.xml")), read.error);
        return 0;
    }
    FUZZ_CHECK(Split_IP_Address(read.job.address).valid, read.job.address);
    FUZZ_CHECK(!read.job.operations.empty(), QString());
    for (const JobOperation &operation : read.job.operations) {
        FUZZ_CHECK(!operation.fileName.isEmpty() && operation.port != 0, operation.label());
        FUZZ_CHECK(operation.widData.size() >= 1 && operation.widData.size() <= 16, operation.label());
    }
    return 0;
}
