// SPDX-License-Identifier: MIT
// The device check before an update, over a scripted echo client.
#include "update/device_ping.h"
#include "support/test_doubles.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Outcomes = QList<EchoOutcome>;
// Registering the list type lets each data row carry its echo script through QFETCH.
Q_DECLARE_METATYPE(Outcomes)

class TestDevicePing : public QObject
{
    Q_OBJECT

private slots:
    void pingLoop_data();
    void pingLoop();
};

void TestDevicePing::pingLoop_data()
{
    QTest::addColumn<Outcomes>("script");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("pingRes");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("requests");
    // The elapsed time is the client's simulated clock, compared with PingTotalMs.
    QTest::addColumn<bool>("tookAllTheTime"); // more than 5 s passed

    using E = ScriptedEchoClient;
    // The rows expect the script's last outcome to keep being used, so a single replied() yields
    // two answered requests, which is enough.
    QTest::newRow("answers twice") << Outcomes{E::replied()} << true << 1 << false << 2 << false;
    QTest::newRow("answers after a silence") << Outcomes{E::timedOut(), E::replied()} << true << 1 << false << 3 << false;
    // Each silent request takes 400 ms: the 14th ends after 5.2 s.
    QTest::newRow("answers once then never") << Outcomes{E::replied(), E::timedOut()} << false << 2 << false << 14 << true;
    QTest::newRow("never answers") << Outcomes{E::timedOut()} << false << 2 << false << 13 << true;
    // A reply carrying no data counts as silence, with the same 13 requests and ping_res 2 as a
    // device that never answers.
    QTest::newRow("replies without data") << Outcomes{E::replied(0)} << false << 2 << false << 13 << true;
    // A failed request ends the check at once: one request and ping_res 0.
    QTest::newRow("unusable address") << Outcomes{E::failed()} << false << 0 << true << 1 << false;
    // A failure after one reply stops at the second request, leaving ping_res at 1.
    QTest::newRow("fails after a reply") << Outcomes{E::replied(), E::failed()} << false << 1 << true << 2 << false;
}

void TestDevicePing::pingLoop()
{
    QFETCH(Outcomes, script);
    QFETCH(bool, answered);
    QFETCH(int, pingRes);
    QFETCH(bool, failed);
    QFETCH(int, requests);
    QFETCH(bool, tookAllTheTime);
    ScriptedEchoClient client;
    client.script = script;
    // The same double serves as both the echo client and the clock, so each scripted request
    // advances nowMs.
    const PingResult result = pingDevice(client, u"10.1.2.3"_s, client);
    QCOMPARE(result.answered, answered);
    QCOMPARE(result.ping_res, pingRes);
    QCOMPARE(result.failed, failed);
    QCOMPARE(client.addresses.size(), requests);
    QCOMPARE(client.addresses.constFirst(), u"10.1.2.3"_s);
    QCOMPARE(client.nowMs > PingTotalMs, tookAllTheTime);
    // However the script ends, the check overshoots its total by less than two reply timeouts.
    QVERIFY(client.nowMs < PingTotalMs + 2 * PingReplyTimeoutMs);
}

QTEST_GUILESS_MAIN(TestDevicePing)
#include "tst_device_ping.moc"
