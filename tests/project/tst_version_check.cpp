// SPDX-License-Identifier: MIT
// The version check against a version service of our own on the loopback address: the answers
// it may give, and the check run off the calling thread.
#include "platform/curl_http_getter.h"
#include "project/version_check.h"
#include "support/loopback_server.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <QThread>

#include <atomic>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The path and query sent to the version service. The last test checks that the request line
// starts with exactly this text.
constexpr char ServicePath[] = "/home/download/GetversionSW.asp?nomesw=SW48213";

// The reply is HTTP/1.0 with no Content-Length, so the body ends when OneShotServer closes the
// connection after sending.
QByteArray ok200(const QByteArray &body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + body;
}

// Answers after a pause and counts how often it was asked, from whichever thread asks.
class SlowVersionService final : public VersionService
{
public:
    // The counter is atomic because VersionChecker calls newerVersionAvailable off the test's
    // thread while the test reads the count on its own thread.
    std::atomic<int> asked{0};
    bool newer = true;
    bool newerVersionAvailable() override
    {
        ++asked;
        // The 300 ms pause is longer than the 200 ms bound the test puts on start(), so a start()
        // that waited for the answer would fail that check.
        std::this_thread::sleep_for(300ms);
        return newer;
    }
};

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT
private slots:
    void convVersion_data();
    void convVersion();
    void serviceAnswers_data();
    void serviceAnswers();
    void checkRunsOffTheCallingThreadOnceAtATime();
    void checkOverHttpDeliversOnTheCallingThread();
};

void TestVersionCheck::convVersion_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    // Going by these rows, the result is the digit before the separator times 1000 plus the three
    // digits after it, and the separator itself is not checked. For example, "V 1x234" gives 1 ×
    // 1000 + 234 = 1234. Too few digits, letters or a sign give -1.
    QTest::newRow("answer") << u"VER. 1.004"_s << 1004;
    QTest::newRow("bare version") << u"1.003"_s << 1003;
    QTest::newRow("point not looked at") << u"V 1x234"_s << 1234;
    QTest::newRow("too short") << u"VER. 2.1"_s << -1;
    QTest::newRow("letters") << u"VER. a.bcd"_s << -1;
    QTest::newRow("signed") << u"VER. +.123"_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestVersionCheck::convVersion()
{
    QFETCH(QString, text);
    QFETCH(int, number);
    QCOMPARE(Conv_Version(text), number);
}

void TestVersionCheck::serviceAnswers_data()
{
    // "answer" replies with the given bytes, "silent" accepts the connection but never answers in
    // time, and "none" has nothing listening at all.
    QTest::addColumn<QString>("server"); // "answer", "silent" or "none"
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("newer");
    // 1.004 counts as newer than the running version and 1.003 does not. The prefix is matched
    // without regard to case, and 0.000 stands for "no version known".
    QTest::newRow("newer") << u"answer"_s << ok200("VER. 1.004") << true;
    QTest::newRow("same") << u"answer"_s << ok200("VER. 1.003") << false;
    QTest::newRow("older, lower case") << u"answer"_s << ok200("ver. 0.900") << false;
    QTest::newRow("service knows none") << u"answer"_s << ok200("VER. 0.000") << false;
    QTest::newRow("bare newer version") << u"answer"_s << ok200("1.004") << true;
    // Blanks and a trailing CRLF around the answer are ignored.
    QTest::newRow("blanks around") << u"answer"_s << ok200("  VER. 1.004\r\n") << true;
    QTest::newRow("too short") << u"answer"_s << ok200("VER. 2.1") << false;
    QTest::newRow("empty body") << u"answer"_s << ok200("") << false;
    // A status other than 200 yields false even when the body names a newer version.
    QTest::newRow("status 500 with a newer body") << u"answer"_s
                                                   << QByteArray("HTTP/1.0 500 Error\r\n\r\nVER. 9.999") << false;
    QTest::newRow("no server listening") << u"none"_s << QByteArray() << false;
    QTest::newRow("server never answers") << u"silent"_s << QByteArray() << false;
}

void TestVersionCheck::serviceAnswers()
{
    QFETCH(QString, server);
    QFETCH(QByteArray, reply);
    QFETCH(bool, newer);
    // The server is optional so that the "none" row can use closedPortUrl, a loopback port that
    // was just released, where the connection is refused.
    std::optional<OneShotServer> service;
    if (server != u"none"_s)
        service.emplace(reply, server == u"silent"_s);
    CurlHttpGetter getter;
    // The 300 ms time-out is shorter than the 600 ms the silent server sleeps, so that row ends by
    // the time-out.
    HttpVersionService check(getter, service ? service->url(ServicePath) : OneShotServer::closedPortUrl(ServicePath),
                             300ms);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(check.newerVersionAvailable(), newer);
    // Every failure, including a refused connection and a silent server, must end well within 3 s
    // rather than hang.
    QVERIFY(clock.elapsed() < 3000);
}

void TestVersionCheck::checkRunsOffTheCallingThreadOnceAtATime()
{
    SlowVersionService service;
    VersionChecker checker(service);
    QSignalSpy answers(&checker, &VersionChecker::finished);
    QElapsedTimer clock;
    clock.start();
    checker.start();
    // A second start() while a check is running is dropped. The counts below show one request and
    // one finished signal.
    checker.start(); // while the first runs: not a second request
    QVERIFY(clock.elapsed() < 200);   // the caller is not held up by the slow service
    QVERIFY(checker.isRunning());
    // finished arrives later through the event loop and never from inside start().
    QVERIFY(answers.isEmpty());       // the answer never comes inside start()
    // QSignalSpy::wait runs the event loop until the signal arrives or 3 s pass.
    QVERIFY(answers.wait(3000));
    QCOMPARE(answers.size(), 1);
    QCOMPARE(answers.first().first().toBool(), true);
    QCOMPARE(service.asked.load(), 1);
    QVERIFY(!checker.isRunning());

    service.newer = false;
    // Once finished has been emitted, isRunning() is false again, so a new start() asks the
    // service once more.
    checker.start(); // the next check after the answer asks again
    QVERIFY(answers.wait(3000));
    QCOMPARE(answers.last().first().toBool(), false);
    QCOMPARE(service.asked.load(), 2);
}

void TestVersionCheck::checkOverHttpDeliversOnTheCallingThread()
{
    // The server waits 300 ms before answering so the event loop has time to turn during the
    // request. The 2 s client time-out leaves room for that delay.
    OneShotServer server(ok200("VER. 1.004"), false, 300ms);
    CurlHttpGetter getter;
    HttpVersionService check(getter, server.url(ServicePath), 2s);
    VersionChecker checker(check);
    QThread *answeredOn = nullptr;
    bool answer = false;
    // The receiver context is this test object, which lives on the test thread, so the slot must
    // run on that thread even though the request runs elsewhere.
    connect(&checker, &VersionChecker::finished, this, [&](bool newer) {
        answeredOn = QThread::currentThread();
        answer = newer;
    });
    checker.start();
    int turns = 0; // the event loop keeps turning while the service is slow
    // The loop polls for up to 300 turns of 10 ms each, about 3 s, and qWait processes events on
    // every turn.
    while (!answeredOn && turns < 300) {
        QTest::qWait(10);
        ++turns;
    }
    QVERIFY(answeredOn);
    QCOMPARE(answeredOn, QThread::currentThread());
    QVERIFY(answer);
    // With the 300 ms server delay, about 30 turns pass before the answer. More than 5 turns shows
    // that the event loop was not blocked while the request ran.
    QVERIFY(turns > 5);
    // The client must send an HTTP/1.0 GET request with exactly ServicePath. On failure, the
    // message shows the whole request.
    QVERIFY2(server.request().startsWith("GET /home/download/GetversionSW.asp?nomesw=SW48213 HTTP/1.0\r\n"),
             server.request().constData());
    // No cookie header may be sent with the request.
    QVERIFY(!server.request().contains("Cookie"));
}

QTEST_GUILESS_MAIN(TestVersionCheck)
#include "tst_version_check.moc"
