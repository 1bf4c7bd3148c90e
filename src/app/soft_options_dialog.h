// SPDX-License-Identifier: MIT
// The software options: the language (chosen on pages of flags and applied at once), the
// internet and update options, and the table options.
#pragma once

#include "widgets/dialog_frame.h"
#include "widgets/localizable.h"

#include <QStringList>

#include <array>
#include <functional>

class ClickableLabel;
class Messages;
class Prompter;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TitlePanel;
class UrlOpener;
class VersionChecker;
struct Settings;

class TFSoftOptions final : public FramedDialog, public Localizable
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFSoftOptions)
public:
    struct Services {
        Prompter &prompter;
        UrlOpener &urlOpener;
        VersionChecker &versionChecker;
        std::function<void()> changeLanguage; // every window takes its texts again
    };

    // messages is reloaded when a language is chosen; settings change only on OK.
    TFSoftOptions(Messages &messages, Settings &settings, QString languageDir, Services services,
                  QWidget *parent = nullptr);

    void Set_Lang() override;

    QStringList SL_Languages; // file names of the language files, sorted
    int Show_Page = 1;
    QString Language_In_Use;  // shown as selected; becomes Language_Name on OK

    QTabWidget *PC_Options = nullptr;
    QWidget *TS_Language = nullptr;
    QWidget *TS_Con_Options = nullptr;
    QWidget *TS_Soft_Settings = nullptr;
    QLabel *L_Sel_Lang = nullptr;
    QLabel *L_Page_Lang = nullptr;
    std::array<ClickableLabel *, 6> I_L{};
    std::array<ClickableLabel *, 6> L_L{};
    QPushButton *Btn_Prev = nullptr;
    QPushButton *Btn_Next = nullptr;
    QCheckBox *CB_En_Con = nullptr;
    QCheckBox *CB_Update = nullptr;
    QPushButton *Btn_Check_Update = nullptr;
    QLabel *LL_Check_Update = nullptr;
    QCheckBox *CB_Soft_Set_Jump_Table = nullptr;
    QCheckBox *CB_DoubleClick_Auto_Size = nullptr;
    QPushButton *Btn_OK = nullptr;
    QPushButton *Btn_Cancel = nullptr;

public slots:
    void LangClick(int slot); // slot 0 to 5 of the page shown
    void Btn_NextClick(QObject *Sender);
    void CB_En_ConClick();
    void Btn_Check_UpdateClick();
    void LL_Check_UpdateLinkClick(const QString &Link);
    void Btn_OKClick();

protected:
    void FormShow() override;

private:
    void buildLayout();
    void Update_Lang_Page(int page);
    void Update_CheckBox();
    void showCheckAnswer(bool newer);
    void setCheckAnswerText();

    Messages &m_messages;
    Settings &m_settings;
    QString m_languageDir;
    Services m_services;
    TitlePanel *m_header = nullptr;
    bool m_checkPending = false; // the button asked and waits for the answer
    bool m_answerNewer = false;  // the answer LL_Check_Update shows
};
