// SPDX-License-Identifier: MIT
// HTTP GET over libcurl.
#pragma once

#include "project/services.h"

class CurlHttpGetter final : public HttpGetter
{
public:
    // HTTP/1.0, no redirects followed, the whole exchange bounded by timeout.
    [[nodiscard]] Reply get(const QString &url, std::chrono::milliseconds timeout) override;
};
