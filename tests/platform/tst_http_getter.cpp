// SPDX-License-Identifier: MIT
// The HTTP GET of the version service against a one-shot server on the loopback address.
#include "platform/curl_http_getter.h"

#include <QElapsedTimer>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Answers one connection on 127.0.0.1 with a fixed reply (or none), then closes. Bounded: it
// stops by itself after one client or when destroyed.
class OneShotServer
{
public:
    explicit OneShotServer(QByteArray reply, bool silent = false) : m_reply(std::move(reply)), m_silent(silent)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (::bind(m_socket, reinterpret_cast<sockaddr *>(&address), size) != 0 || ::listen(m_socket, 1) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~OneShotServer()
    {
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        if (m_thread.joinable())
            m_thread.join();
    }
    [[nodiscard]] QString url(const char *path) const { return u"http://127.0.0.1:%1%2"_s.arg(m_port).arg(QLatin1String(path)); }
    [[nodiscard]] QByteArray request() const { return m_request; }

private:
    void serve()
    {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client < 0)
            return;
        char buffer[2048];
        const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
        if (got > 0)
            m_request = QByteArray(buffer, qsizetype(got));
        if (m_silent) {
            std::this_thread::sleep_for(600ms); // longer than the client waits
        } else {
            (void)::send(client, m_reply.constData(), size_t(m_reply.size()), 0);
        }
        ::close(client);
    }

    QByteArray m_reply;
    bool m_silent;
    int m_socket = -1;
    quint16 m_port = 0;
    QByteArray m_request;
    std::thread m_thread;
};

} // namespace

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
