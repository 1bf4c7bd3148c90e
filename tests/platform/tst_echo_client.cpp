// SPDX-License-Identifier: MIT
// The ICMP echo client over the loopback: one request each, answered or refused.
#include "platform/icmp_echo_client.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestEchoClient : public QObject
{
    Q_OBJECT

private slots:
    void loopbackAnswersWithTheWholePayload();
    void unusableAddressesFail_data();
    void unusableAddressesFail();
};

void TestEchoClient::loopbackAnswersWithTheWholePayload()
{
    IcmpEchoClient client;
    const EchoOutcome outcome = client.echo(u"127.0.0.1"_s, 1024, 400ms);
    if (outcome.status == EchoOutcome::Status::Failed)
        QSKIP(qPrintable(u"this machine allows no ICMP socket here: "_s + outcome.error));
    QCOMPARE(int(outcome.status), int(EchoOutcome::Status::Replied));
    QCOMPARE(outcome.bytes, 1024);
}

void TestEchoClient::unusableAddressesFail_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << QString();
    QTest::newRow("three parts") << u"127.0.1"_s;
    QTest::newRow("blank inside") << u"127.0.0. 1"_s;
    QTest::newRow("name") << u"localhost"_s;
}

void TestEchoClient::unusableAddressesFail()
{
    QFETCH(QString, address);
    IcmpEchoClient client;
    const EchoOutcome outcome = client.echo(address, 1024, 400ms);
    QCOMPARE(int(outcome.status), int(EchoOutcome::Status::Failed));
    QVERIFY(!outcome.error.isEmpty());
}

QTEST_GUILESS_MAIN(TestEchoClient)
#include "tst_echo_client.moc"
