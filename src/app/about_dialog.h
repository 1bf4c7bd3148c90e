// SPDX-License-Identifier: MIT
// The about box: the configurator's name, code and version, the manual's code and the maker's
// web address.
#pragma once

#include "widgets/dialog_frame.h"

class ClickableLabel;
class QLabel;
class QPushButton;
class UrlOpener;

class TFAbout final : public FramedDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFAbout)
public:
    explicit TFAbout(UrlOpener &urlOpener, QWidget *parent = nullptr);

    ClickableLabel *Image2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label10 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label12 = nullptr;
    ClickableLabel *Label4 = nullptr;
    QPushButton *LbButton1 = nullptr;

    // The code of the converter's manual.
    static inline const QString DocumentCode = QStringLiteral("MN48213");

public slots:
    // Opens the maker's home page (the picture does the same).
    void Label4Click();

protected:
    void FormShow() override;

private:
    UrlOpener &m_urlOpener;
};
