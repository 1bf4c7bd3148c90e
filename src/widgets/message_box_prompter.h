// SPDX-License-Identifier: MIT
// Prompter over the desktop's message boxes and file dialogs.
#pragma once

#include "widgets/prompter.h"

class QWidget;

class MessageBoxPrompter final : public Prompter
{
public:
    // Boxes are shown over the active window, else over fallbackParent.
    explicit MessageBoxPrompter(QWidget *fallbackParent = nullptr) : m_fallbackParent(fallbackParent) {}
    void setFallbackParent(QWidget *parent) { m_fallbackParent = parent; }

    void showError(const QString &text) override;
    void showWarning(const QString &text) override;
    [[nodiscard]] bool askYesNo(const QString &text) override;
    [[nodiscard]] QString pickSaveFile(const QString &folder, const QString &filter,
                                       const QString &defaultSuffix) override;
    [[nodiscard]] QString pickFolder(const QString &folder) override;

    // Title of a box shown over a widget: the caption of its window (the main window's, or the
    // dialog's own), or the main window's caption when there is no window to take it from.
    [[nodiscard]] static QString boxTitle(const QWidget *over);

private:
    [[nodiscard]] QWidget *parentWidget() const;
    QWidget *m_fallbackParent;
};
