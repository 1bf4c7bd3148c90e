// SPDX-License-Identifier: MIT
#include "widgets/octet_chain.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

void OctetChain::append(std::span<QLineEdit *const> edits)
{
    // Each edit is paired only with the edit after it in the same call, so separate calls build
    // separate chains, each ending in nullptr.
    for (size_t i = 0; i < edits.size(); ++i)
        m_links.emplace_back(edits[i], i + 1 < edits.size() ? edits[i + 1] : nullptr);
}

bool OctetChain::contains(const QObject *object) const
{
    return std::any_of(m_links.begin(), m_links.end(), [object](const auto &link) { return link.first == object; });
}

bool OctetChain::keyPress(QLineEdit *edit, const QKeyEvent *event) const
{
    // Any key that does not type a full stop is left to the edit.
    if (event->text() != QStringLiteral("."))
        return false;
    for (const auto &[octet, successor] : m_links) {
        if (octet == edit) {
            // When there is no successor, or it is hidden or disabled, the focus stays put, but
            // the full stop is still swallowed.
            if (successor && successor->isVisible() && successor->isEnabled())
                successor->setFocus(Qt::TabFocusReason); // selects its text, so typing replaces it
            break;
        }
    }
    return true;
}
