// SPDX-License-Identifier: MIT
#include "app/open_conf_dialog.h"

#include "messages/messages.h"
#include "project/project.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::StringLiterals;

TFOpenConf::TFOpenConf(const Messages &messages, const QString &projectsDir, const ProjectState &project,
                       QWidget *parent)
    : FramedDialog(parent), m_messages(messages), m_projectsDir(projectsDir), m_project(project)
{
    setObjectName(u"FOpenConf"_s);
    setUpFixedDialog(this, 377, 351);
    m_header = addDialogHeader(this);
    m_buttons = addDialogButtons(this);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(u"Label1"_s);
    m_label1->setGeometry(12, 76, 353, 16);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(u"ListBox1"_s);
    ListBox1->setGeometry(12, 94, 353, 209);
    m_label1->setBuddy(ListBox1);

    // Name_Conf follows the selection as the current row moves, by mouse or keys.
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TFOpenConf::ListBox1Click);
    // A double-click selects the row first, so Name_Conf already holds its name when the dialog is
    // accepted.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(m_buttons.Btn_OK, &QPushButton::clicked, this, &QDialog::accept); // also Enter in the list
    setTabOrder(ListBox1, m_buttons.Btn_OK);
    setTabOrder(m_buttons.Btn_OK, m_buttons.Btn_Cancel);
    Set_Lang();
}

void TFOpenConf::Set_Lang()
{
    const Messages &m = m_messages;
    setWindowTitle(m[200]);
    m_header->L_SW_Desc->setText(m[201]);
    m_label1->setText(m[202]);
    ListBox1->setToolTip(m[205]);
    m_buttons.Btn_OK->setText(m[203]);
    m_buttons.Btn_OK->setToolTip(m[206]);
    m_buttons.Btn_Cancel->setText(m[204]);
    m_buttons.Btn_Cancel->setToolTip(m[207]);
}

void TFOpenConf::Load_Existing_Configuration()
{
    // SL receives the project names listed from the PROJECTS folder; FormShow fills the list from
    // it.
    SL = ::Load_Existing_Configuration(m_projectsDir);
}

void TFOpenConf::FormShow()
{
    Load_Existing_Configuration();
    // Blocks currentRowChanged for the rest of the method, so filling and selecting do not run
    // ListBox1Click; Name_Conf is set explicitly instead.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    ListBox1->addItems(SL);

    const QString openName = m_project.isOpen() ? m_project.Project_Name : QString();
    // A negative row means the open project was not found (or none is open and the search uses an
    // empty name); the first entry is then chosen, so with three names and no match row 0 is
    // selected.
    int row = Search_Open_Conf(SL, openName);
    if (row < 0 && !SL.isEmpty())
        row = 0;
    if (row >= 0) {
        ListBox1->setCurrentRow(row);
        Name_Conf = SL.at(row);
    } else {
        // No project folder is left: a name from an earlier showing would open a folder that is gone.
        Name_Conf.clear();
    }
}

QWidget *TFOpenConf::initialFocus() const
{
    return ListBox1;
}

void TFOpenConf::ListBox1Click()
{
    // With an empty list there is no current item and Name_Conf keeps the value FormShow gave it.
    if (QListWidgetItem *item = ListBox1->currentItem())
        Name_Conf = item->text();
}
