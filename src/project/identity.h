// SPDX-License-Identifier: MIT
// Who this configurator and its converter are: the software's code and version, the maker's
// and the product's texts, and the maker's web addresses. Every window, file and generator
// takes them from here.
#pragma once

#include <QByteArray>
#include <QString>

namespace Identity {
// The configurator.
inline const QString SW_Code = QStringLiteral("SW48213");
inline const QString SW_Desc = QStringLiteral("IO-Link Slave / CANopen - Converter");
inline const QString SW_Version = QStringLiteral("1.003");
// Ends with one blank, as the caption has always shown it.
inline const QString Window_Title = QStringLiteral("Talvex - Configurator SW48213 - IO-Link Slave / CANopen ");
// What --version prints and the about box shows: the software's code and version.
inline const QString VersionText = u"Tessaro " + SW_Code + u' ' + SW_Version;
// The comment every project file carries after its root element.
inline const QByteArray FileVersionComment = "SW_VERSION = " + SW_Version.toLatin1();

// The maker.
inline const QString VendorName = QStringLiteral("Talvex");
inline const QString VendorIoLinkId = QStringLiteral("5813"); // the maker's IO-Link vendor number
inline const QString MakerWebAddress = QStringLiteral("www.talvex.com");
inline const QString HomePageUrl = QStringLiteral("http://www.talvex.com/HOME/default.asp?frompg=SW48213");
inline const QString DownloadPageUrl = QStringLiteral("http://www.talvex.com/Home/download/download.asp#HD48213");
// The version service: a host of our own on the reserved .example domain until the maker
// publishes one; it answers "VER. d.ddd" for the software code in "nomesw".
inline const QString VersionServiceHost = QStringLiteral("versions.talvex.example");
inline const QString VersionServiceUrl =
    u"http://" + VersionServiceHost + u"/home/download/GetversionSW.asp?nomesw=" + SW_Code;

// The converter.
inline const QString ProductId = QStringLiteral("HD48213");    // order code
inline const QString ProductNumber = QStringLiteral("213");    // device number on both networks
inline const QString ProductText = SW_Desc;                     // what the device description files call it
inline const QString DeviceFamily = QStringLiteral("Talvex Gateways");

// The vendor pictures packed with the IODD.
inline const QString LogoFile = QStringLiteral("Talvex-logo.png");  // 160 x 90
inline const QString SymbolFile = QStringLiteral("Talvex-pic.png"); // square, 160 to 320
inline const QString IconFile = QStringLiteral("Talvex-icon.png");  // 48 x 48
} // namespace Identity
