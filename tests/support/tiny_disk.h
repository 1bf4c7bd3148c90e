// SPDX-License-Identifier: MIT
// A tiny tmpfs that a test fills up, to reach the write failures of a full disk. Mounting
// needs root and a system that lets it; a test skips when it cannot have one.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TinyDisk
{
public:
    // Mounts a tmpfs of sizeKiB under a new temporary folder; mounted() tells whether it worked.
    explicit TinyDisk(int sizeKiB = 256)
    {
        if (!m_dir.isValid())
            return;
        m_mounted = QProcess::execute(QStringLiteral("mount"),
                                      {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                       QStringLiteral("size=%1k").arg(sizeKiB), QStringLiteral("tmpfs"),
                                       m_dir.path()})
            == 0;
    }
    ~TinyDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_dir.path()});
    }
    TinyDisk(const TinyDisk &) = delete;
    TinyDisk &operator=(const TinyDisk &) = delete;

    [[nodiscard]] bool mounted() const { return m_mounted; }
    [[nodiscard]] QString path() const { return m_dir.path(); }
    [[nodiscard]] QString filePath(const QString &name) const { return m_dir.filePath(name); }

    // Fills the free space with one file, then gives back leaveFree bytes (whole pages).
    void fill(qint64 leaveFree = 0) const
    {
        QFile filler(m_dir.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        if (leaveFree > 0)
            filler.resize(qMax<qint64>(0, filler.size() - leaveFree));
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};
