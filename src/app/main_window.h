// SPDX-License-Identifier: MIT
// The main window: a column of eight numbered steps whose buttons open the configurator's forms.
#pragma once

#include "widgets/localizable.h"
#include "project/app_state.h"

#include <QWidget>

#include <vector>

struct AppState;
class ClickableLabel;
class Clock;
class EchoClient;
class Prompter;
class ProgramLauncher;
class QAbstractButton;
class QDialog;
class QFrame;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class ProjectCheckWindow;
struct RowRef;
class TFNew_Project;
class TFOpenConf;
class UrlOpener;
class VersionChecker;
class VersionService;

class TFTessaroneFirmWare final : public QWidget, public Localizable
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFTessaroneFirmWare)
public:
    struct Services {
        Prompter &prompter;
        ProgramLauncher &launcher;
        EchoClient &echo;
        UrlOpener &urlOpener;
        VersionService &versionService;
        Clock &clock;
    };

    // Runs the whole start-up: workspace, settings, catalogue, last project, every window.
    TFTessaroneFirmWare(AppState &state, const QString &exeDir, Services services, QWidget *parent = nullptr);
    // The same over a chosen workspace (the per-user one of an installed configurator).
    TFTessaroneFirmWare(AppState &state, const Workspace &workspace, Services services, QWidget *parent = nullptr);
    ~TFTessaroneFirmWare() override;

    void Set_Lang() override;
    // Every window takes its texts again after a language change.
    void Change_Language();
    // Launches a programme and waits for it (at most 150 s).
    void Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo);

    // Steps and tools, named as the window's components.
    QLabel *L_SW_Code = nullptr;
    QLabel *L_SW_Desc = nullptr;
    QLabel *L_Begin = nullptr;
    QLabel *L_Name_Conf = nullptr;
    QLabel *L_Name_Conf_L2 = nullptr;
    QLabel *LL_Update = nullptr;
    ClickableLabel *L_Talvex = nullptr;
    QToolButton *Btn_Info = nullptr;
    QToolButton *Btn_Opz = nullptr;
    QToolButton *Btn_Close = nullptr;
    QPushButton *Btn_New = nullptr;
    QPushButton *Btn_Open = nullptr;
    QPushButton *Btn_Prm_Gen = nullptr;
    QPushButton *Btn_IOLink_Set_Access = nullptr;
    QPushButton *Btn_SDO_Server_CANopen = nullptr;
    QPushButton *Btn_SDO_Client_CANopen = nullptr;
    QPushButton *Btn_PDO_CANopen = nullptr;
    QPushButton *Btn_IOLink_IODD = nullptr;
    QPushButton *Btn_CANopen_EDS = nullptr;
    QPushButton *Btn_CreateBin = nullptr;
    QToolButton *Btn_Check = nullptr; // the project check, beside the steps
    QTimer *Timer_Update = nullptr;

public slots:
    // One handler for every button, dispatching on the button pressed.
    void Btn_Click(QObject *Sender);
    void Timer_UpdateTimer();
    void LL_UpdateLinkClick(const QString &Link);
    void L_TalvexClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate(const Workspace &workspace);
    void buildLayout();
    void createWindows();
    void updateProjectLabels();
    void applyTimerSetting();
    // The answer of a version check the timer asked for.
    void showUpdateLink(bool newer);
    void setUpdateLinkText();
    void showStartupNotices();
    void saveSettingsOrTell();
    void Open_Project();
    void Create_New_Project();
    // Makes name the open project, in folder dir (empty: no project is open), and shows it.
    void setProject(const QString &name, const QString &dir);
    // Asks where to save the project's EDS file, then writes it.
    void Build_EDS_File();
    // Compiles the project into bin/bank1.bin and bin/bank2.bin, then shows the update form.
    void Update_Device();
    // Opens the table dialog of row at that row; the check window shows the files anew after.
    void openTableRow(const RowRef &row);

    AppState &m_state;
    Services m_services;
    StartupNotices m_notices;
    bool m_noticesShown = false;
    std::vector<QLabel *> m_stepLabels;
    QFrame *m_projectFrame = nullptr; // Shape2
    TFNew_Project *m_newProject = nullptr;
    TFOpenConf *m_openConf = nullptr;
    QDialog *m_about = nullptr;
    QDialog *m_options = nullptr;
    VersionChecker *m_versionChecker = nullptr; // one check at a time, off this thread
    bool m_timerCheckPending = false;            // the timer asked and waits for the answer
    QDialog *m_parGen = nullptr;
    QDialog *m_ioLink = nullptr;
    QDialog *m_boot = nullptr;
    QDialog *m_pdo = nullptr;
    QDialog *m_sdoClient = nullptr;
    QDialog *m_sdoServer = nullptr;
    ProjectCheckWindow *m_check = nullptr;
    // Windows in the order they take a new language.
    std::vector<Localizable *> m_localizedWindows;
};
