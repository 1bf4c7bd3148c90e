// SPDX-License-Identifier: MIT
#include "update/boot_form.h"

#include "common/conversions.h"
#include "common/file_io.h"
#include "common/problem_texts.h"
#include "platform/executable_names.h"
#include "project/app_state.h"
#include "project/services.h"
#include "update/update_job.h"
#include "widgets/prompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

constexpr int AddressPanelHeight = 49;
constexpr int OptionsPanelHeight = 72;
// Left edges of the four octet edits, 56 pixels apart: the 41-pixel edit plus the gap where the
// dot label sits.
constexpr int OctetLefts[4] = {35, 91, 147, 203};
constexpr int OctetWidth = 41;

// Creates a panel spanning the dialog's full client width; the callers stack panels by passing a
// running top.
QFrame *addPanel(QWidget *parent, const QString &name, int top, int height)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setGeometry(0, top, TFBoot::ClientWidth, height);
    return panel;
}

QLabel *addLabel(QWidget *parent, const QString &name, int left, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->move(left, top);
    makeGrey(label);
    return label;
}

// Clears a flag when the update ends, however it ends.
struct BusyScope {
    bool &busy;
    explicit BusyScope(bool &flag) : busy(flag) { busy = true; }
    ~BusyScope() { busy = false; }
    // Copying is deleted so that no second object's destructor could clear the flag while the
    // update is still running.
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

} // namespace

// Without a pacer, the form makes its own SteadyPingPacer and m_pacer refers to it. This relies on
// m_ownPacer being declared, and so initialised, before m_pacer.
TFBoot::TFBoot(AppState &state, Prompter &prompter, EchoClient &echo, ProgramLauncher &launcher,
               PingPacer *pacer, QWidget *parent)
    : FramedDialog(parent), m_state(state), m_prompter(prompter), m_echo(echo), m_launcher(launcher),
      m_ownPacer(pacer ? nullptr : std::make_unique<SteadyPingPacer>()), m_pacer(pacer ? *pacer : *m_ownPacer)
{
    setObjectName(u"FBoot"_s);
    setUpFixedDialog(this, ClientWidth, ClientHeight);
    m_header = addDialogHeader(this);

    // Panels are stacked below the title: first the address panel, then the options panel starting
    // where the address panel ends.
    int top = TitlePanel::Height;
    P_IP_Address = addPanel(this, u"P_IP_Address"_s, top, AddressPanelHeight);
    L_IP_Address = addLabel(P_IP_Address, u"L_IP_Address"_s, 16, 4);
    for (int i = 0; i < 4; ++i) {
        auto *edit = new QLineEdit(u"0"_s, P_IP_Address);
        edit->setObjectName(u"E_IP%1"_s.arg(i + 1));
        edit->setGeometry(OctetLefts[i], 23, OctetWidth, 21);
        // The filter routes the octet edits' key presses through eventFilter to m_octetChain.
        edit->installEventFilter(this);
        E_IP[size_t(i)] = edit;
        // Only three dots are added, one between each pair of octets, placed 5 pixels right of the
        // edit before them.
        if (i < 3) {
            QLabel *dot = addLabel(P_IP_Address, QString(), OctetLefts[i] + OctetWidth + 5, 26);
            dot->setText(u"."_s);
            dot->adjustSize();
        }
    }
    m_octetChain.append(E_IP);
    top += AddressPanelHeight;

    P_Options = addPanel(this, u"P_Options"_s, top, OptionsPanelHeight);
    L_Update_Option = addLabel(P_Options, u"L_Update_Option"_s, 16, 4);
    CB_Update_Options = new QComboBox(P_Options);
    CB_Update_Options->setObjectName(u"CB_Update_Options"_s);
    CB_Update_Options->setGeometry(35, 23, 382, 22);
    CB_Update_Option_Read_Back = new QCheckBox(P_Options);
    CB_Update_Option_Read_Back->setObjectName(u"CB_Update_Option_Read_Back"_s);
    CB_Update_Option_Read_Back->setGeometry(16, 50, 401, 17);

    // The dialog's OK button serves as the update button; only its click is connected here.
    const DialogButtons buttons = addDialogButtons(this);
    Btn_Cancel = buttons.Btn_Cancel;
    Btn_Update = buttons.Btn_OK;
    Btn_Update->setObjectName(u"Btn_Update"_s);
    Btn_Cancel->setGeometry(16, 6, 110, 28);
    Btn_Update->setGeometry(132, 6, 228, 28);
    connect(Btn_Update, &QPushButton::clicked, this, &TFBoot::Btn_UpdateClick);

    // Tab order: title, address, options, buttons.
    QWidget *order[] = {E_IP[0], E_IP[1], E_IP[2], E_IP[3], CB_Update_Options, CB_Update_Option_Read_Back,
                        Btn_Cancel, Btn_Update};
    // Each widget is chained to the next, giving the order listed above.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);
    Set_Lang();
}

TFBoot::~TFBoot() = default;

void TFBoot::Set_Lang()
{
    const Messages &m = m_state.messages;
    setWindowTitle(m[1602]);
    m_header->L_SW_Desc->setText(m[1603]);
    L_IP_Address->setText(m[1606]);
    L_IP_Address->adjustSize();
    L_Update_Option->setText(m[1614]);
    L_Update_Option->adjustSize();
    // Refilling the list resets the choice to the first item, which is why FormShow restores the
    // kept option only after calling Set_Lang.
    CB_Update_Options->clear();
    CB_Update_Options->addItems({m[1615], m[1616], m[1617]});
    CB_Update_Options->setCurrentIndex(0);
    CB_Update_Options->setToolTip(m[1632]);
    CB_Update_Option_Read_Back->setText(m[1618]);
    CB_Update_Option_Read_Back->setToolTip(m[1633]);
    Btn_Cancel->setText(m[1619]);
    Btn_Cancel->setToolTip(m[1634]);
    Btn_Update->setText(m[1620]);
    Btn_Update->setToolTip(m[1635]);
    // The four octet tooltips use consecutive messages, 1621 to 1624.
    for (int i = 0; i < 4; ++i)
        E_IP[size_t(i)]->setToolTip(m[1621 + i]);
}

void TFBoot::FormShow()
{
    // Must run before the kept option is restored, since it resets the list to its first item.
    Set_Lang();
    // Only the Ethernet variant exists in this model: title, address, options and buttons.
    P_IP_Address->setVisible(Form_Type == 1);
    P_Options->setVisible(Form_Type == 1);
    const QString &last = m_state.settings.Last_IP_Address;
    // Only a non-empty address that splits into four valid parts replaces the edits' texts;
    // otherwise they keep what they held, "0" at first.
    if (const IpAddressParts split = Split_IP_Address(last); !last.isEmpty() && split.valid) {
        for (size_t i = 0; i < 4; ++i)
            E_IP[i]->setText(split.parts[i]);
    }
    // An index the list does not have (none kept yet) leaves the first item chosen.
    if (m_state.Update_Option >= 0 && m_state.Update_Option < CB_Update_Options->count())
        CB_Update_Options->setCurrentIndex(m_state.Update_Option);
    CB_Update_Option_Read_Back->setChecked(m_state.Update_Read_Back);
}

QWidget *TFBoot::initialFocus() const
{
    // When the first octet is hidden (Form_Type other than 1) or disabled, focus falls back to the
    // base dialog's choice.
    return E_IP[0]->isEnabled() && E_IP[0]->isVisibleTo(this) ? E_IP[0] : FramedDialog::initialFocus();
}

QString TFBoot::addressText() const
{
    return E_IP[0]->text() + u'.' + E_IP[1]->text() + u'.' + E_IP[2]->text() + u'.' + E_IP[3]->text();
}

bool TFBoot::Send_Ping()
{
    // The result is copied into the form's members so that runUpdate can choose its message from
    // them.
    const PingResult result = pingDevice(m_echo, addressText(), m_pacer);
    m_pingFailed = result.failed;
    m_pingError = result.error;
    ping_res = result.ping_res;
    return result.answered;
}

void TFBoot::Btn_UpdateClick()
{
    // The ping's pause processes events, so a click can arrive while an update is still running.
    if (m_busy)
        return; // pressed again while the check or the updater runs
    const BusyScope busy(m_busy);
    runUpdate();
}

void TFBoot::runUpdate()
{
    const Messages &m = m_state.messages;
    // ping_res is reset first so a value from an earlier check cannot decide the message.
    ping_res = PingNone;
    if (!Send_Ping()) {
        // A warning is shown when the requests went out but the last one got no reply with data;
        // an error is shown when a request could not be made at all.
        if (!m_pingFailed && ping_res == PingNoData)
            m_prompter.showWarning(m[1636]);
        else
            m_prompter.showError(m[1637]);
        return;
    }

    const QString address = addressText();
    // The choices are kept once the device has answered, before the job is written, so they remain
    // even if a later step fails.
    m_state.settings.Last_IP_Address = address;
    m_state.Update_Option = CB_Update_Options->currentIndex();
    m_state.Update_Read_Back = CB_Update_Option_Read_Back->isChecked();
    const UpdateJob job{address, m_state.Update_Option, m_state.Update_Read_Back};

    const Workspace &workspace = m_state.workspace;
    const QString firmware = firmwareFile(workspace.Master_Dir);
    // When the option includes firmware and its file is absent, the user may still go on;
    // answering no ends the update here.
    if (includesFirmware(job.option) && !QFileInfo(firmware).isFile()
        && !m_prompter.askYesNo(Problem::firmwareMissing(firmware)))
        return;

    const QString jobFile = workspace.updateJobFile();
    const FileResult written = writeFileAtomically(
        jobFile, Compile_XML_Parameter_New_Boot(job, workspace.Master_Dir, m_state.project.Project_Dir));
    if (!written.ok) {
        m_prompter.showError(Problem::unwritable(jobFile, written.error));
        return;
    }
    const QString updater = workspace.updaterProgram();
    const QFileInfo updaterFile(updater);
    // The updater is checked to exist and be executable only after the job file has been written.
    if (!updaterFile.isFile() || !updaterFile.isExecutable()) {
        m_prompter.showError(Problem::updaterMissing(updater));
        return;
    }
    // Beside the updater its job is found without an argument; elsewhere it is given its path.
    const QString parameter =
        workspace.Updater_Dir == workspace.Exe_Dir ? QString() : quotedArgument(jobFile);
    m_launcher.Start_Program(updater, parameter, false);
}

bool TFBoot::KeyPress(QLineEdit *edit, QKeyEvent *event)
{
    return m_octetChain.keyPress(edit, event);
}

void TFBoot::reject()
{
    // Cancel, Escape and the close box are all refused while busy, since the ping's event
    // processing can deliver them in the middle of an update.
    if (m_busy)
        return;
    FramedDialog::reject();
}

bool TFBoot::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the four octet edits go to the chain; all other events go to the base
    // dialog.
    if (event->type() == QEvent::KeyPress && m_octetChain.contains(watched))
        return KeyPress(static_cast<QLineEdit *>(watched), static_cast<QKeyEvent *>(event));
    return FramedDialog::eventFilter(watched, event);
}
