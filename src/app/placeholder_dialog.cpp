// SPDX-License-Identifier: MIT
#include "app/placeholder_dialog.h"

#include "messages/messages.h"

#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

// The dialog is a fixed 360 by 170 frame holding a header, the OK and Cancel buttons and a fixed
// English note. OK closes it through accept.
TFPlaceholder::TFPlaceholder(const Messages &messages, int captionNumber, const QString &objectName,
                             QWidget *parent)
    : FramedDialog(parent), m_messages(messages), m_captionNumber(captionNumber)
{
    setObjectName(objectName);
    setUpFixedDialog(this, 360, 170);
    m_header = addDialogHeader(this);
    m_buttons = addDialogButtons(this);
    auto *note = new QLabel(u"This step is not available in this version of the configurator."_s, this);
    note->setWordWrap(true);
    note->setGeometry(16, 80, 328, 40);
    connect(m_buttons.Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    // Set_Lang runs last because it writes into the header and buttons made above.
    Set_Lang();
}

// The same catalogue entry fills both the window title and the header. Calling this again after a
// language change shows the new text, while the button texts stay English.
void TFPlaceholder::Set_Lang()
{
    setWindowTitle(m_messages[m_captionNumber]);
    m_header->L_SW_Desc->setText(m_messages[m_captionNumber]);
    m_buttons.Btn_OK->setText(u"OK"_s);
    m_buttons.Btn_Cancel->setText(u"Cancel"_s);
}
