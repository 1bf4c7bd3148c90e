// SPDX-License-Identifier: MIT
#include "project/version_check.h"

#include <QMetaObject>

using namespace Qt::StringLiterals;

int Conv_Version(const QString &Ver_str)
{
    const qsizetype blank = Ver_str.indexOf(u' ');
    const QString t = (blank < 0 ? Ver_str : Ver_str.mid(blank + 1)).trimmed();
    if (t.size() < 5)
        return -1;
    // The second character is the point and is not looked at.
    const QString digits = t.left(1) + t.mid(2, 3);
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
    }
    return digits.toInt();
}

bool answerIsNewer(const QString &answer, const QString &local)
{
    const QString s = answer.toUpper().trimmed();
    if (s.isEmpty() || s == u"VER. 0.000"_s)
        return false;
    const int localVersion = Conv_Version(local);
    const int remoteVersion = Conv_Version(answer.trimmed());
    if (localVersion < 0 || remoteVersion < 0)
        return false;
    return remoteVersion > localVersion;
}

bool HttpVersionService::newerVersionAvailable()
{
    const HttpGetter::Reply reply = m_getter.get(m_url, m_timeout);
    // Any failure is an empty answer: nothing newer, nothing shown.
    return answerIsNewer(reply.ok ? QString::fromLatin1(reply.body) : QString());
}

VersionChecker::VersionChecker(VersionService &service, QObject *parent) : QObject(parent), m_service(service) {}

VersionChecker::~VersionChecker()
{
    if (m_worker.joinable())
        m_worker.join();
}

void VersionChecker::start()
{
    if (m_running)
        return;
    if (m_worker.joinable())
        m_worker.join(); // the previous worker has already handed back its answer
    m_running = true;
    m_worker = std::thread([this] {
        const bool newer = m_service.newerVersionAvailable();
        // Queued: runs on this object's thread; dropped if the object is destroyed first.
        QMetaObject::invokeMethod(this, [this, newer] { deliver(newer); }, Qt::QueuedConnection);
    });
}

void VersionChecker::deliver(bool newer)
{
    m_running = false;
    emit finished(newer);
}
