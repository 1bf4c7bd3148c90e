// SPDX-License-Identifier: MIT
#include "widgets/message_box_prompter.h"

#include "project/identity.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

using namespace Qt::StringLiterals;

QString MessageBoxPrompter::boxTitle(const QWidget *over)
{
    // The title comes from the top-level window of over; with no widget or an empty caption,
    // Identity::Window_Title is used.
    const QString caption = over ? over->window()->windowTitle() : QString();
    return caption.isEmpty() ? Identity::Window_Title : caption;
}

QWidget *MessageBoxPrompter::parentWidget() const
{
    // An open modal dialog comes first, so boxes stand over it; then the active window; then the
    // fallback, which may itself be null.
    QWidget *active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    return active ? active : m_fallbackParent;
}

void MessageBoxPrompter::showError(const QString &text)
{
    QWidget *over = parentWidget();
    QMessageBox::critical(over, boxTitle(over), text, QMessageBox::Ok);
}

void MessageBoxPrompter::showWarning(const QString &text)
{
    QWidget *over = parentWidget();
    QMessageBox::warning(over, boxTitle(over), text, QMessageBox::Ok);
}

bool MessageBoxPrompter::askYesNo(const QString &text)
{
    QWidget *over = parentWidget();
    // No is the default button, so Enter pressed without a choice gives false.
    return QMessageBox::question(over, boxTitle(over), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

QString MessageBoxPrompter::pickSaveFile(const QString &folder, const QString &filter,
                                         const QString &defaultSuffix)
{
    QWidget *over = parentWidget();
    QFileDialog dialog(over, boxTitle(over), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // A cancelled dialog, or one that gives no file, yields an empty text; a name typed without a
    // suffix gets defaultSuffix added.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
        ? dialog.selectedFiles().constFirst()
        : QString();
}

QString MessageBoxPrompter::pickFolder(const QString &folder)
{
    QWidget *over = parentWidget();
    return QFileDialog::getExistingDirectory(over, boxTitle(over), folder);
}
