// SPDX-License-Identifier: MIT
// The HTTP GET of the version service against a one-shot server on the loopback address.
#include "platform/curl_http_getter.h"
#include "support/loopback_server.h"

#include <QElapsedTimer>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class TestHttpGetter : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void silentServerTimesOut();
};

void TestHttpGetter::answers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("200") << QByteArray("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nVER. 1.004") << true
                         << QByteArray("VER. 1.004");
    QTest::newRow("404") << QByteArray("HTTP/1.0 404 Not Found\r\n\r\nno such page") << false << QByteArray();
}

void TestHttpGetter::answers()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, ok);
    QFETCH(QByteArray, body);
    OneShotServer server(reply);
    CurlHttpGetter getter;
    const HttpGetter::Reply answer = getter.get(server.url("/home/download/GetversionSW.asp?nomesw=SW48213"), 5s);
    QCOMPARE(answer.ok, ok);
    QCOMPARE(answer.body, body);
    QCOMPARE(answer.error.isEmpty(), ok);
    QVERIFY2(server.request().startsWith("GET /home/download/GetversionSW.asp?nomesw=SW48213 HTTP/1.0\r\n"),
             server.request().constData());
}

void TestHttpGetter::silentServerTimesOut()
{
    OneShotServer server({}, true);
    CurlHttpGetter getter;
    QElapsedTimer clock;
    clock.start();
    const HttpGetter::Reply answer = getter.get(server.url("/"), 200ms);
    QVERIFY(!answer.ok);
    QVERIFY(!answer.error.isEmpty());
    QVERIFY(clock.elapsed() < 5000);
}

QTEST_GUILESS_MAIN(TestHttpGetter)
#include "tst_http_getter.moc"
