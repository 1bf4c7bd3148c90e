// SPDX-License-Identifier: MIT
// Fuzz target: a language file's bytes loaded over the built-in catalogue.
// For any bytes the catalogue keeps its Messages::Count entries and the entries a language
// file may not replace; a failed load names the file and changes no entry. A replaced entry
// is the text of one line, cut at its comment and its pilcrows: no line break, no "/#/" and
// no pilcrow is left in it.
#include "fuzz_check.h"

#include "messages/messages.h"

#include <cstddef>
#include <cstdint>

namespace {

const QString Label = QStringLiteral("Fuzzed.lng");

const Messages &builtIn()
{
    static const Messages messages = [] {
        Messages filled;
        filled.Fill_Default_Messages();
        return filled;
    }();
    return messages;
}

// The entries a load assigned: those no longer sharing their text with the built-in one.
// Left out of the coverage instrumentation: the walk over every entry would otherwise cost
// most of each run and tell the fuzzer nothing.
__attribute__((no_sanitize("coverage"))) QList<int> assignedEntries(const Messages &before, const Messages &after)
{
    QList<int> assigned;
    const QString *was = before.texts().constData();
    const QString *now = after.texts().constData();
    if (was == now)
        return assigned; // nothing assigned, the list is still shared
    for (int number = 0; number < Messages::Count; ++number) {
        if (now[number].constData() != was[number].constData() || now[number].size() != was[number].size())
            assigned.append(number);
    }
    return assigned;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Messages &defaults = builtIn();
    Messages messages = defaults; // shares the texts until the load replaces one

    const LanguageFileResult result = messages.loadLanguageBytes(fuzzBytes(data, size), Label);

    FUZZ_CHECK(result.status == ReadStatus::Loaded || result.status == ReadStatus::Malformed,
               QStringLiteral("status ") + QString::number(int(result.status)));
    checkReadOutcome(result, Label);
    FUZZ_CHECK(messages.size() == Messages::Count, QStringLiteral("%1 entries").arg(messages.size()));
    if (!result.ok()) {
        FUZZ_CHECK(messages.texts() == defaults.texts(), QStringLiteral("a failed load changed entries"));
        return 0;
    }
    for (const int number : assignedEntries(defaults, messages)) {
        const QString &text = messages.texts().at(number);
        FUZZ_CHECK(number < Messages::Lng_Index_Limit,
                   QStringLiteral("protected entry %1 became ").arg(number) + fuzzShown(text));
        FUZZ_CHECK(!text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0x00B6))
                       && !text.contains(QStringLiteral("/#/")),
                   QStringLiteral("entry %1 became ").arg(number) + fuzzShown(text));
    }
    return 0;
}
