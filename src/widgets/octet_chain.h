// SPDX-License-Identifier: MIT
// Rows of address octet edits and their full-stop key: typing "." after an octet moves on.
#pragma once

#include <span>
#include <utility>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QObject;

// Each octet edit and the edit a full stop moves to (nullptr after the last).
class OctetChain
{
public:
    // Appends edits in order, each leading to the next; the last of them leads nowhere.
    void append(std::span<QLineEdit *const> edits);
    [[nodiscard]] bool contains(const QObject *object) const;
    // The key of an edit in the chain: a full stop is never typed; it moves the focus to the
    // next edit when that can take it (selecting its text). True when the key was swallowed.
    bool keyPress(QLineEdit *edit, const QKeyEvent *event) const;

private:
    std::vector<std::pair<QLineEdit *, QLineEdit *>> m_links;
};
