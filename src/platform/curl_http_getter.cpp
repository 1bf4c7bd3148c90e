// SPDX-License-Identifier: MIT
#include "platform/curl_http_getter.h"

#include <curl/curl.h>

#include <memory>

namespace {

// Largest body kept: the version service answers in a few bytes.
constexpr qsizetype MaxBodyBytes = 1 << 20;

// libcurl's write callback: it appends each chunk, size times count bytes, to the QByteArray
// passed as CURLOPT_WRITEDATA, and returning any count other than bytes aborts the transfer.
size_t appendBody(char *data, size_t size, size_t count, void *target)
{
    auto *body = static_cast<QByteArray *>(target);
    const size_t bytes = size * count;
    // Caps the kept body at 1 MiB. With 1,048,000 bytes already kept, a 1,000-byte chunk would
    // reach 1,049,000, so it is refused.
    if (body->size() + qsizetype(bytes) > MaxBodyBytes)
        return 0; // makes curl stop with a write error
    body->append(data, qsizetype(bytes));
    return bytes;
}

// curl_global_init once, before the first handle; never cleaned up while the programme runs.
void initialiseOnce()
{
    // A function-local static is initialised once, so the global set-up runs only on the first
    // call; its result is never consulted.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

} // namespace

HttpGetter::Reply CurlHttpGetter::get(const QString &url, std::chrono::milliseconds timeout)
{
    initialiseOnce();
    Reply reply;
    // The deleter cleans the handle up on every return below.
    const std::unique_ptr<CURL, void (*)(CURL *)> handle(curl_easy_init(), curl_easy_cleanup);
    if (!handle) {
        reply.error = QStringLiteral("the HTTP client could not be started");
        return reply;
    }
    const QByteArray address = url.toUtf8();
    CURL *curl = handle.get();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply.body);
    const CURLcode code = curl_easy_perform(curl);
    // On a transport failure, including the write error raised by the body cap, any partial body
    // is dropped and libcurl's own message becomes the error.
    if (code != CURLE_OK) {
        reply.body.clear();
        reply.error = QString::fromUtf8(curl_easy_strerror(code));
        return reply;
    }
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Redirects are not followed, so a 3xx answer also fails here.
    if (status != 200) {
        reply.body.clear();
        reply.error = QStringLiteral("the server answered with status %1").arg(status);
        return reply;
    }
    reply.ok = true;
    return reply;
}
