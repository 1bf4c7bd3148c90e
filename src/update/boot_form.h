// SPDX-License-Identifier: MIT
// The update form: the device's address, what to update, the device check, the job and the updater.
#pragma once

#include "update/device_ping.h"
#include "widgets/dialog_frame.h"
#include "widgets/localizable.h"
#include "widgets/octet_chain.h"

#include <array>
#include <memory>

struct AppState;
class Prompter;
class ProgramLauncher;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

class TFBoot final : public FramedDialog, public Localizable
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFBoot)
public:
    // state: the catalogue, the workspace, the open project, Last_IP_Address and the update
    // choices, read at every showing and every update. pacer: the ping's clock (nullptr: the
    // real one). Everything passed in must outlive the form.
    TFBoot(AppState &state, Prompter &prompter, EchoClient &echo, ProgramLauncher &launcher,
           PingPacer *pacer = nullptr, QWidget *parent = nullptr);
    ~TFBoot() override;

    void Set_Lang() override;

    static constexpr int ClientWidth = 449;
    static constexpr int ClientHeight = 230;

    int Form_Type = 1; // 1: update over Ethernet, the only variant of this model
    int ping_res = PingNone;

    QFrame *P_IP_Address = nullptr;
    QLabel *L_IP_Address = nullptr;
    std::array<QLineEdit *, 4> E_IP{}; // E_IP1 to E_IP4
    QFrame *P_Options = nullptr;
    QLabel *L_Update_Option = nullptr;
    QComboBox *CB_Update_Options = nullptr;
    QCheckBox *CB_Update_Option_Read_Back = nullptr;
    QPushButton *Btn_Cancel = nullptr;
    QPushButton *Btn_Update = nullptr;

    // The address as the job names it: the four edits' texts joined by ".".
    [[nodiscard]] QString addressText() const;

public slots:
    // Checks that the device answers, keeps the choices, writes the job and runs the updater;
    // the form stays open. Ignored while an update of this form is running.
    void Btn_UpdateClick();

public:
    // Asks the device until it has answered twice or 5 s have passed; true when the last
    // request was answered. Sets ping_res.
    bool Send_Ping();
    // The address edits' key handler: the full stop moves on. True when the key was swallowed.
    bool KeyPress(QLineEdit *edit, QKeyEvent *event);
    // Closing is refused while an update runs (Cancel, Escape and the close box alike).
    void reject() override;

protected:
    void FormShow() override;
    [[nodiscard]] QWidget *initialFocus() const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runUpdate();

    AppState &m_state;
    Prompter &m_prompter;
    EchoClient &m_echo;
    ProgramLauncher &m_launcher;
    std::unique_ptr<PingPacer> m_ownPacer;
    PingPacer &m_pacer;
    TitlePanel *m_header = nullptr;
    OctetChain m_octetChain;
    bool m_busy = false;     // an update is running: a second press does nothing
    QString m_pingError;     // the echo client's reason when the last check failed
    bool m_pingFailed = false;
};
