// SPDX-License-Identifier: MIT
// The real services of the desktop the configurator runs on.
#pragma once

#include "project/services.h"

class SystemLauncher final : public ProgramLauncher
{
public:
    explicit SystemLauncher(int timeoutMs = 150000) : m_timeoutMs(timeoutMs) {}
    void Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo) override;

private:
    int m_timeoutMs;
};

class DesktopUrlOpener final : public UrlOpener
{
public:
    void openUrl(const QString &url) override;
};

class SystemClock final : public Clock
{
public:
    [[nodiscard]] QDateTime now() const override;
};
