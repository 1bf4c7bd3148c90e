// SPDX-License-Identifier: MIT
#include "devicefiles/iodd_pictures.h"

#include "project/identity.h"

#include "devicefiles/iodd_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

// The pictures are compiled into the static core library; register them before first use.
// Outside any namespace: the resource's initialiser is a global function.
static void registerPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(iodd_pictures);
        return true;
    }();
    Q_UNUSED(registered);
}

QStringList ioddPictureNames()
{
    return {Identity::LogoFile, Identity::SymbolFile, Identity::IconFile};
}

QByteArray builtInIoddPicture(const QString &name)
{
    if (!ioddPictureNames().contains(name))
        return {};
    registerPictures();
    QFile file(u":/iodd/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

FileResult ensureIoddPictures(const QString &ioddDir)
{
    // An empty picture would be packed as it is: it can only be a failed write's remains.
    return seedFolder(ioddDir, ioddPictureNames(), builtInIoddPicture, EmptyFile::Replace);
}
