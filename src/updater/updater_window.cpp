// SPDX-License-Identifier: MIT
#include "updater/updater_window.h"

#include "updater/udp_link.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

UpdaterWindow::UpdaterWindow(const QString &jobPath, int closeDelayMs, bool waitForClose, QWidget *parent)
    : QDialog(parent), m_jobPath(jobPath), m_closeDelayMs(closeDelayMs), m_waitForClose(waitForClose),
      m_title(new QLabel(this)), m_operation(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_log(new QPlainTextEdit(this)), m_outcome(new QLabel(this)), m_button(new QPushButton(u"Cancel"_s, this))
{
    setWindowTitle(u"Ethernet Update"_s);
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    m_title->setFont(titleFont);
    m_operation->setObjectName(u"L_Operation"_s);
    m_bar->setObjectName(u"PB_Progress"_s);
    m_bar->setRange(0, 1000);
    m_bar->setValue(0);
    m_log->setObjectName(u"M_Log"_s);
    m_log->setReadOnly(true);
    m_log->setMaximumBlockCount(2000);
    m_outcome->setObjectName(u"L_Outcome"_s);
    m_outcome->setWordWrap(true);
    m_button->setObjectName(u"Btn_Close"_s);
    m_button->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_operation);
    layout->addWidget(m_bar);
    layout->addWidget(m_log, 1);
    layout->addWidget(m_outcome);
    layout->addLayout(buttons);
    resize(560, 360);

    connect(m_button, &QPushButton::clicked, this, &QWidget::close);
}

UpdaterWindow::~UpdaterWindow()
{
    if (m_worker) {
        m_cancel = true;
        m_worker->wait();
    }
}

void UpdaterWindow::start()
{
    m_title->setText(u"Update job %1"_s.arg(m_jobPath));
    appendLog(u"Job: %1"_s.arg(m_jobPath));
    JobRead read = readUpdaterJob(m_jobPath);
    if (!read.ok) {
        UpdateResult failure;
        failure.reason = read.error;
        finish(failure);
        return;
    }
    m_job = std::move(read.job);
    if (!m_job.title.isEmpty()) {
        m_title->setText(m_job.title);
        setWindowTitle(m_job.title);
    }
    m_worker = QThread::create([this] {
        UpdateCallbacks callbacks;
        callbacks.progress = [this](const UpdateProgress &progress) {
            QMetaObject::invokeMethod(this, [this, progress] { showProgress(progress); }, Qt::QueuedConnection);
        };
        callbacks.log = [this](const QString &line) {
            QMetaObject::invokeMethod(this, [this, line] { appendLog(line); }, Qt::QueuedConnection);
        };
        callbacks.cancelled = [this] { return m_cancel.load(); };
        UpdateResult result;
        UdpLink link{QHostAddress(m_job.address)};
        QString error;
        if (link.open(error))
            result = runUpdate(m_job, link, callbacks);
        else
            result.reason = error;
        QMetaObject::invokeMethod(this, [this, result] { finish(result); }, Qt::QueuedConnection);
    });
    m_worker->start();
}

void UpdaterWindow::showProgress(const UpdateProgress &progress)
{
    m_operation->setText(progress.operation == 0
                             ? stageText(progress.stage)
                             : u"%1 of %2: %3, %4"_s.arg(progress.operation)
                                   .arg(progress.operationCount)
                                   .arg(progress.operationLabel, stageText(progress.stage)));
    const qint64 total = std::max<qint64>(progress.bytesTotal, 1);
    m_bar->setValue(int(progress.bytesDone * 1000 / total));
    m_bar->setFormat(u"%1 of %2 bytes"_s.arg(progress.bytesDone).arg(progress.bytesTotal));
}

void UpdaterWindow::appendLog(const QString &line)
{
    m_log->appendPlainText(line);
}

void UpdaterWindow::finish(const UpdateResult &result)
{
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
        m_worker = nullptr;
    }
    m_exitCode = result.ok ? 0 : 1;
    m_button->setText(u"Close"_s);
    if (result.ok) {
        m_bar->setValue(m_bar->maximum());
        m_outcome->setText(u"The update is done."_s);
        appendLog(u"The update is done."_s);
        QTimer::singleShot(m_closeDelayMs, this, [this] { emit done(m_exitCode); });
        return;
    }
    m_outcome->setText(u"The update failed: %1"_s.arg(result.message()));
    m_outcome->setStyleSheet(u"color: #b00000"_s);
    appendLog(u"Failed: %1"_s.arg(result.message()));
    if (!m_waitForClose)
        QTimer::singleShot(0, this, [this] { emit done(m_exitCode); });
}

void UpdaterWindow::reject()
{
    close();
}

void UpdaterWindow::closeEvent(QCloseEvent *event)
{
    if (m_worker) {
        // Stop between two requests; the window goes once the worker has ended.
        m_cancel = true;
        appendLog(u"Stopping..."_s);
        event->ignore();
        return;
    }
    event->accept();
    emit done(m_exitCode < 0 ? 1 : m_exitCode);
}
