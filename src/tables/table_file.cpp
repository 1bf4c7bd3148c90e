// SPDX-License-Identifier: MIT
#include "tables/table_file.h"

#include "common/text_rules.h"

bool isBlankCell(const QString &text)
{
    return trimText(text).isEmpty();
}

bool checkBoxChecked(const QString &text)
{
    // So " y " counts as checked, while "yes" does not.
    return trimText(text).toUpper() == CheckedText;
}
