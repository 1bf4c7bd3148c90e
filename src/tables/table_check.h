// SPDX-License-Identifier: MIT
// The first broken rule of an access-table dialog's checks, as its error box shows it.
#pragma once

#include <QString>

// Which table of the dialog (0 for the first checked), which row and column broke the rule,
// and the whole text of the error box.
struct TableCheckFailure {
    int table = 0;
    int row = 0;
    int column = 0;
    QString text;
    friend bool operator==(const TableCheckFailure &, const TableCheckFailure &) = default;
};
