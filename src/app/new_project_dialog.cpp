// SPDX-License-Identifier: MIT
#include "app/new_project_dialog.h"

#include "messages/messages.h"
#include "project/project.h"
#include "widgets/prompter.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

TFNew_Project::TFNew_Project(const Messages &messages, const QString &projectsDir, Prompter &prompter,
                             QWidget *parent)
    : FramedDialog(parent), m_messages(messages), m_projectsDir(projectsDir), m_prompter(prompter)
{
    setObjectName(u"FNew_Project"_s);
    // Fixed size of 331 by 162 pixels.
    setUpFixedDialog(this, 331, 162);
    m_header = addDialogHeader(this);
    m_buttons = addDialogButtons(this);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(u"Label1"_s);
    m_label1->setGeometry(12, 76, 307, 16);
    E_New_Proj = new QLineEdit(this);
    E_New_Proj->setObjectName(u"E_New_Proj"_s);
    E_New_Proj->setGeometry(12, 94, 307, 22);
    // The label's mnemonic moves focus to the name box.
    m_label1->setBuddy(E_New_Proj);

    // Enter in the name box acts as a click on OK (E_New_ProjKeyPress): OK is the default button.
    connect(m_buttons.Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
    setTabOrder(E_New_Proj, m_buttons.Btn_OK);
    setTabOrder(m_buttons.Btn_OK, m_buttons.Btn_Cancel);
    Set_Lang();
}

void TFNew_Project::Set_Lang()
{
    const Messages &m = m_messages;
    setWindowTitle(m[100]);
    m_header->L_SW_Desc->setText(m[101]);
    m_label1->setText(m[102]);
    E_New_Proj->setToolTip(m[108]);
    m_buttons.Btn_OK->setText(m[103]);
    m_buttons.Btn_OK->setToolTip(m[109]);
    m_buttons.Btn_Cancel->setText(m[104]);
    m_buttons.Btn_Cancel->setToolTip(m[110]);
}

void TFNew_Project::FormShow()
{
    // Clearing the name here keeps createdName empty when this showing ends with Cancel.
    m_createdName.clear();
    E_New_Proj->clear();
}

QWidget *TFNew_Project::initialFocus() const
{
    return E_New_Proj;
}

void TFNew_Project::Btn_OKClick()
{
    const QString name = E_New_Proj->text(); // used as typed, blanks included
    // createProjectFolders returns 0 on success, otherwise the number of the message that explains
    // the refusal; the dialog then stays open for another name.
    const int refusal = createProjectFolders(m_projectsDir, name);
    if (refusal != 0) {
        m_prompter.showError(m_messages[refusal]);
        return;
    }
    // The name is kept before accept so the caller finds it through createdName once exec returns.
    m_createdName = name;
    accept();
}
