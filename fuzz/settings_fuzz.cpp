// SPDX-License-Identifier: MIT
// Fuzz target: the settings document Tessaro.xml from bytes.
// A read is Loaded or Malformed (all defaults, problem naming the file); loaded settings
// written and read again come back equal.
#include "fuzz_check.h"

#include "project/settings.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString Label = QStringLiteral("Tessaro.xml");

QString describe(const Settings &s)
{
    return QStringLiteral("project ") + fuzzShown(s.Project_Name) + QStringLiteral(", address ")
        + fuzzShown(s.Last_IP_Address) + QStringLiteral(", language ") + fuzzShown(s.Language_Name)
        + QStringLiteral(", flags %1%2%3%4")
              .arg(int(s.Enable_Internet))
              .arg(int(s.Enable_Update))
              .arg(int(s.Enable_Jump_Field_Tables))
              .arg(int(s.Double_Click_Auto_Size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const SettingsReadResult read = readSettings(fuzzBytes(data, size));
    checkReadOutcome(read, Label);
    FUZZ_CHECK(read.status == ReadStatus::Loaded || read.status == ReadStatus::Malformed,
               QStringLiteral("status ") + QString::number(int(read.status)));
    if (read.status != ReadStatus::Loaded) {
        FUZZ_CHECK(read.data == Settings(), QStringLiteral("a malformed document gave ") + describe(read.data));
        return 0;
    }

    const SettingsReadResult again = readSettings(writeSettings(read.data));
    FUZZ_CHECK(again.status == ReadStatus::Loaded, again.error);
    FUZZ_CHECK(again.data == read.data, describe(read.data) + QStringLiteral("\n  came back as ") + describe(again.data));
    return 0;
}
