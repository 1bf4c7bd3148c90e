// SPDX-License-Identifier: MIT
#include "app/about_dialog.h"

#include "project/identity.h"
#include "project/services.h"
#include "widgets/clickable_label.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// The box's fixed client size in pixels; every widget is placed absolutely against it.
constexpr int ClientWidth = 425;
constexpr int ClientHeight = 148;
constexpr int PictureSize = 81;
// TextLeft is the captions' column, ValueLeft the values' column beside them.
constexpr int TextLeft = 104;
constexpr int ValueLeft = 224;

// The box's picture: the software's initial on a blue rounded square, drawn here.
QPixmap aboutPicture()
{
    QPixmap picture(PictureSize, PictureSize);
    // Transparent fill keeps the corners outside the rounded square showing the dialog's
    // background.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x4e, 0x8c));
    // A 2-pixel inset keeps the antialiased edge inside the pixmap.
    painter.drawRoundedRect(QRectF(2, 2, PictureSize - 4, PictureSize - 4), 12, 12);
    QFont font(u"Verdana"_s);
    font.setPixelSize(52);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, PictureSize, PictureSize), Qt::AlignCenter, u"T"_s);
    return picture;
}

// The label is only moved; its size stays the default until adjustSize is called on it.
QLabel *addText(QWidget *parent, const QString &name, int top, int left, const QString &text = {})
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(left, top);
    return label;
}

} // namespace

TFAbout::TFAbout(UrlOpener &urlOpener, QWidget *parent) : FramedDialog(parent), m_urlOpener(urlOpener)
{
    setObjectName(u"FAbout"_s);
    setUpFixedDialog(this, ClientWidth, ClientHeight);
    setWindowTitle(u"About..."_s);

    Image2 = new ClickableLabel(this);
    Image2->setObjectName(u"Image2"_s);
    Image2->setGeometry(10, 10, PictureSize, PictureSize);
    Image2->setScaledContents(true);
    Image2->setPixmap(aboutPicture());

    Label1 = addText(this, u"Label1"_s, 10, TextLeft, u"Software Tessaro "_s);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    // The value labels start empty; FormShow fills them.
    Label2 = addText(this, u"Label2"_s, 28, TextLeft);
    Label6 = addText(this, u"Label6"_s, 52, TextLeft, u"Software Code : "_s);
    Label9 = addText(this, u"Label9"_s, 52, ValueLeft);
    Label3 = addText(this, u"Label3"_s, 70, TextLeft, u"Version :"_s);
    Label10 = addText(this, u"Label10"_s, 70, ValueLeft);
    Label8 = addText(this, u"Label8"_s, 88, TextLeft, u"Document Code :"_s);
    Label12 = addText(this, u"Label12"_s, 88, ValueLeft);

    Label4 = new ClickableLabel(this);
    Label4->setObjectName(u"Label4"_s);
    Label4->setText(Identity::MakerWebAddress);
    QFont link = Label4->font();
    link.setUnderline(true);
    Label4->setFont(link);
    QPalette palette = Label4->palette();
    // The palette's link colour becomes the text colour, so the address looks like a link.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Link));
    Label4->setPalette(palette);
    Label4->adjustSize();
    // Sized to its text first so its height can place it 10 pixels above the bottom edge.
    Label4->move(10, ClientHeight - 10 - Label4->height());

    LbButton1 = new QPushButton(u"OK"_s, this);
    LbButton1->setObjectName(u"LbButton1"_s);
    // OK is 90 by 27 pixels in the bottom right corner, 10 pixels from both edges.
    LbButton1->setGeometry(ClientWidth - 10 - 90, ClientHeight - 10 - 27, 90, 27);
    LbButton1->setDefault(true);
    connect(LbButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Label4, &ClickableLabel::clicked, this, &TFAbout::Label4Click);
    // The picture opens the same page as the address label.
    connect(Image2, &ClickableLabel::clicked, this, &TFAbout::Label4Click);
}

void TFAbout::FormShow()
{
    Label2->setText(Identity::SW_Desc);
    Label9->setText(Identity::SW_Code);
    Label10->setText(Identity::SW_Version);
    Label12->setText(DocumentCode);
    // These labels were made without text, so they are resized to fit the values just set.
    for (QLabel *label : {Label2, Label9, Label10, Label12})
        label->adjustSize();
}

void TFAbout::Label4Click()
{
    // Opens Identity::HomePageUrl through the opener given to the constructor, for both the label
    // and the picture.
    m_urlOpener.openUrl(Identity::HomePageUrl);
}
