// SPDX-License-Identifier: MIT
// The updater programme's window: the job's title, a progress bar, the current operation and a
// log. The transfer runs on a worker thread; the window closes itself shortly after success and
// waits for Close after a failure.
#pragma once

#include "updater/updater.h"

#include <QDialog>

#include <atomic>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QThread;

class UpdaterWindow : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdaterWindow)

public:
    // closeDelayMs: how long the window stays after success. waitForClose: after a failure the
    // window stays until the user closes it (off when nobody can see it).
    UpdaterWindow(const QString &jobPath, int closeDelayMs, bool waitForClose, QWidget *parent = nullptr);
    ~UpdaterWindow() override;

    // Reads the job and starts the transfer; a job that cannot be used ends at once as a failure.
    void start();
    // 0 after success, 1 after a failure; -1 while running.
    [[nodiscard]] int exitCode() const { return m_exitCode; }
    // Escape asks the window to close, as the Close button does.
    void reject() override;

signals:
    // The update has ended and the window may go (after the delay or the user's Close).
    void done(int exitCode);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showProgress(const UpdateProgress &progress);
    void appendLog(const QString &line);
    void finish(const UpdateResult &result);

    QString m_jobPath;
    int m_closeDelayMs;
    bool m_waitForClose;
    QLabel *m_title;
    QLabel *m_operation;
    QProgressBar *m_bar;
    QPlainTextEdit *m_log;
    QLabel *m_outcome;
    QPushButton *m_button;
    QThread *m_worker = nullptr;
    UpdaterJob m_job;
    std::atomic<bool> m_cancel{false};
    int m_exitCode = -1;
};
