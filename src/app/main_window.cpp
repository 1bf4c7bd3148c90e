// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "project/app_state.h"
#include "common/file_io.h"
#include "project/identity.h"
#include "widgets/clickable_label.h"
#include "widgets/dialog_frame.h"
#include "app/new_project_dialog.h"
#include "app/about_dialog.h"
#include "app/open_conf_dialog.h"
#include "app/placeholder_dialog.h"
#include "app/soft_options_dialog.h"
#include "common/problem_texts.h"
#include "widgets/prompter.h"
#include "devicefiles/eds_project.h"
#include "devicefiles/iodd_make.h"
#include "devicefiles/iodd_pictures.h"
#include "messages/shipped_languages.h"
#include "params/par_gen_form.h"
#include "tables/canopen_dialogs.h"
#include "tables/iolink_slave_dialog.h"
#include "project/services.h"
#include "update/boot_form.h"
#include "project/version_check.h"
#include "update/image_compiler.h"
#include "analysis/project_check_window.h"
#include "widgets/access_table_dialog.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The timer's first wait, one minute after start-up; once the first answer arrives, showUpdateLink
// switches the interval to RecheckMs (two hours), so every later check comes that far apart.
constexpr int FirstCheckMs = 60 * 1000;
constexpr int RecheckMs = 2 * 60 * 60 * 1000;
constexpr int StepButtonWidth = 170;
constexpr int StepButtonHeight = 36;

// A step button of the layout: where it stands and which texts it takes.
struct StepButtonLayout {
    // Pointer to the window member that receives the created button, so buildLayout, the tab order
    // and Set_Lang can all walk this one table instead of naming each button.
    QPushButton *TFTessaroneFirmWare::*member;
    const char16_t *name;
    int top;
    int left;
    int caption; // message number
    int hint;    // message number, -1 for none
};

// The table's order is the keyboard order set in buildLayout; rows with the same top stand side by
// side (New and Open at 112, IODD and EDS at 376). Btn_CreateBin is the only row without a hint,
// so Set_Lang gives it an empty tooltip.
constexpr StepButtonLayout StepButtons[] = {
    {&TFTessaroneFirmWare::Btn_New, u"Btn_New", 112, 80, 15, 22},
    {&TFTessaroneFirmWare::Btn_Open, u"Btn_Open", 112, 258, 16, 23},
    {&TFTessaroneFirmWare::Btn_Prm_Gen, u"Btn_Prm_Gen", 156, 80, 20, 24},
    {&TFTessaroneFirmWare::Btn_IOLink_Set_Access, u"Btn_IOLink_Set_Access", 200, 80, 21, 25},
    {&TFTessaroneFirmWare::Btn_SDO_Server_CANopen, u"Btn_SDO_Server_CANopen", 244, 80, 43, 44},
    {&TFTessaroneFirmWare::Btn_SDO_Client_CANopen, u"Btn_SDO_Client_CANopen", 288, 80, 45, 46},
    {&TFTessaroneFirmWare::Btn_PDO_CANopen, u"Btn_PDO_CANopen", 332, 80, 47, 48},
    {&TFTessaroneFirmWare::Btn_IOLink_IODD, u"Btn_IOLink_IODD", 376, 80, 26, 27},
    {&TFTessaroneFirmWare::Btn_CANopen_EDS, u"Btn_CANopen_EDS", 376, 258, 49, 50},
    {&TFTessaroneFirmWare::Btn_CreateBin, u"Btn_CreateBin", 420, 80, 17, -1},
};

constexpr QRect ProjectFrame(80, 70, 348, 36); // Shape2, around the open project's name
// Step n's label stands at FirstStepTop + (n - 1) * StepPitch, 16 px below its button row: step 1
// at 128 beside the buttons at 112, step 8 at 128 + 7 * 44 = 436 beside Btn_CreateBin at 420.
constexpr int StepCount = 8;
constexpr int FirstStepTop = 128;
constexpr int StepPitch = 44;

// The label belongs to parent through Qt's parent ownership and gets no size here; callers size it
// through placeLabelText. Bold works on a copy of the label's own font, so its family and size
// stay as they are.
QLabel *addLabel(QWidget *parent, const QString &name, int top, int left, bool bold)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->move(left, top);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    makeGrey(label);
    return label;
}

// Every picture button stands on the top row (y 8) as a flat 50 by 50 square with a 32 px standard
// style icon; StrongFocus lets both Tab and a click give it focus.
QToolButton *addPictureButton(QWidget *parent, const QString &name, int left, QStyle::StandardPixmap glyph)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(left, 8, 50, 50);
    button->setIcon(parent->style()->standardIcon(glyph));
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// Labels are made without a size, so adjustSize after each text change fits the width to the new
// text, which differs from language to language.
void placeLabelText(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
}

// Puts text on label, shortened with "..." in mode to at most width pixels.
void placeElidedText(QLabel *label, const QString &text, int width, Qt::TextElideMode mode)
{
    // Text that already fits in width pixels is placed unchanged; only a longer one loses
    // characters at the side mode names.
    placeLabelText(label, label->fontMetrics().elidedText(text, mode, width));
}

} // namespace

// Resolves the workspace from the executable's folder and hands on to the workspace constructor.
TFTessaroneFirmWare::TFTessaroneFirmWare(AppState &state, const QString &exeDir, Services services,
                                         QWidget *parent)
    : TFTessaroneFirmWare(state, Workspace::at(exeDir), services, parent)
{
}

TFTessaroneFirmWare::TFTessaroneFirmWare(AppState &state, const Workspace &workspace, Services services,
                                         QWidget *parent)
    : QWidget(parent), m_state(state), m_services(services)
{
    FormCreate(workspace);
}

TFTessaroneFirmWare::~TFTessaroneFirmWare() = default;

void TFTessaroneFirmWare::FormCreate(const Workspace &workspace)
{
    setObjectName(u"FTessaroneFirmWare"_s);
    // The widgets must exist first: the steps below write their texts into them.
    buildLayout();
    // The shipped languages and flags are put in place before the catalogue is loaded; a
    // user's file of the same name is kept.
    static_cast<void>(ensureLanguageFiles(workspace.Language_Dir));
    // The notices are kept, not shown, because the window is not visible yet; showStartupNotices
    // shows them after the first show.
    m_notices = startUp(m_state, workspace);
    // The IODD archive packs the vendor pictures from the workspace; a missing one is put back.
    static_cast<void>(ensureIoddPictures(m_state.workspace.IODD_Dir));

    // The checker is made before createWindows, which hands it to the options dialog.
    m_versionChecker = new VersionChecker(m_services.versionService, this);
    connect(m_versionChecker, &VersionChecker::finished, this, &TFTessaroneFirmWare::showUpdateLink);
    Timer_Update = new QTimer(this);
    Timer_Update->setObjectName(u"Timer_Update"_s);
    Timer_Update->setInterval(FirstCheckMs);
    connect(Timer_Update, &QTimer::timeout, this, &TFTessaroneFirmWare::Timer_UpdateTimer);
    // Starts the one-minute countdown only when the settings allow update checks.
    applyTimerSetting();

    setWindowTitle(Identity::Window_Title);
    placeLabelText(L_SW_Code, Identity::SW_Code);
    L_SW_Desc->setText(Identity::SW_Desc);
    // The main window's texts come from the catalogue loaded by startUp; each dialog made in
    // createWindows sets its own texts when it is constructed.
    Set_Lang();
    createWindows();
}

void TFTessaroneFirmWare::buildLayout()
{
    setFont(QFont(u"Verdana"_s, 8));
    // The layout uses fixed pixel positions throughout, so the window cannot be resized.
    setFixedSize(694, 572);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    // The same title as every dialog's, on the window's own background.
    auto *title = new TitlePanel(this, false);
    // Mouse events pass through the panel to the window under it.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The window uses the panel's code and description labels, which FormCreate fills.
    L_SW_Code = title->L_SW_Code;
    L_SW_Desc = title->L_SW_Desc;
    L_Begin = addLabel(this, u"L_Begin"_s, 84, 16, true);

    m_projectFrame = new QFrame(this);
    m_projectFrame->setObjectName(u"Shape2"_s);
    m_projectFrame->setGeometry(ProjectFrame);
    // The selector names Shape2 so the border is drawn on this frame only.
    m_projectFrame->setStyleSheet(u"QFrame#Shape2 { border: 1px solid #c0c0c0; }"_s);
    // Both project lines sit inside the frame, which spans y 70 to 105.
    L_Name_Conf = addLabel(this, u"L_Name_Conf"_s, 75, 87, false);
    L_Name_Conf_L2 = addLabel(this, u"L_Name_Conf_L2"_s, 88, 87, false);

    LL_Update = new QLabel(this);
    LL_Update->setObjectName(u"LL_Update"_s);
    LL_Update->move(208, 19);
    // Rich text lets setUpdateLinkText's anchor show as a link; activating it passes the href to
    // LL_UpdateLinkClick. The label stays hidden until a timer check reports a newer version.
    LL_Update->setTextFormat(Qt::RichText);
    LL_Update->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LL_Update->hide();
    connect(LL_Update, &QLabel::linkActivated, this, &TFTessaroneFirmWare::LL_UpdateLinkClick);

    Btn_Info = addPictureButton(this, u"Btn_Info"_s, 516, QStyle::SP_MessageBoxInformation);
    Btn_Opz = addPictureButton(this, u"Btn_Opz"_s, 574, QStyle::SP_FileDialogDetailedView);
    Btn_Close = addPictureButton(this, u"Btn_Close"_s, 632, QStyle::SP_DialogCloseButton);

    for (int step = 1; step <= StepCount; ++step) {
        m_stepLabels.push_back(addLabel(this, u"L_Step_%1"_s.arg(step),
                                        FirstStepTop + (step - 1) * StepPitch, 16, true));
    }
    for (const StepButtonLayout &layout : StepButtons) {
        auto *button = new QPushButton(this);
        button->setObjectName(QString::fromUtf16(layout.name));
        button->setGeometry(layout.left, layout.top, StepButtonWidth, StepButtonHeight);
        // The buttons do not act as default buttons; Enter is handled in keyPressEvent for
        // whichever button has focus.
        button->setAutoDefault(false);
        // Stores the button in the member that this table row names.
        this->*layout.member = button;
    }

    // The project check stands beside the table steps, outside their numbering.
    Btn_Check = new QToolButton(this);
    Btn_Check->setObjectName(u"Btn_Check"_s);
    // Stands on the row of Btn_SDO_Client_CANopen (top 288), right of the step column.
    Btn_Check->setGeometry(450, Btn_SDO_Client_CANopen->y(), 170, StepButtonHeight);
    Btn_Check->setText(u"Check Project"_s);
    Btn_Check->setToolTip(u"Show the warnings and the map of where the tables put their bytes"_s);
    Btn_Check->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    Btn_Check->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Btn_Check->setFocusPolicy(Qt::StrongFocus);

    L_Talvex = new ClickableLabel(this);
    L_Talvex->setObjectName(u"L_Talvex"_s);
    // Aligned with the last step label (top 436).
    L_Talvex->move(565, m_stepLabels.back()->y());
    placeLabelText(L_Talvex, Identity::MakerWebAddress);
    connect(L_Talvex, &ClickableLabel::clicked, this, &TFTessaroneFirmWare::L_TalvexClick);

    auto *shape1 = new QFrame(this);
    shape1->setObjectName(u"Shape1"_s);
    // A 1 px separator 51 px below the top of Btn_CreateBin, at y 471.
    shape1->setGeometry(10, Btn_CreateBin->y() + 51, 674, 1);
    shape1->setStyleSheet(u"QFrame#Shape1 { background: #a0a0a0; }"_s);

    // Keyboard order follows the steps, then the tools.
    QWidget *previous = nullptr;
    // Chains the step buttons in table order, then continues the chain with the three tools.
    for (const StepButtonLayout &layout : StepButtons) {
        QWidget *button = this->*layout.member;
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    for (QWidget *tool : {static_cast<QWidget *>(Btn_Info), static_cast<QWidget *>(Btn_Opz),
                          static_cast<QWidget *>(Btn_Close)}) {
        setTabOrder(previous, tool);
        previous = tool;
    }

    // Runs after every button above exists, so each QAbstractButton child found here, including
    // Btn_Check and the tools, gets a connection; a button created later would get none. The
    // lambda passes the button itself, which Btn_Click compares against its members.
    for (QAbstractButton *button : findChildren<QAbstractButton *>()) {
        connect(button, &QAbstractButton::clicked, this, [this, button] { Btn_Click(button); });
    }
}

void TFTessaroneFirmWare::createWindows()
{
    Prompter &prompter = m_services.prompter;
    const Messages &m = m_state.messages;
    const QString &projectsDir = m_state.workspace.Projects_Dir;
    // Every dialog is a child of this window and is kept for reuse, so each exec shows the same
    // object again.
    m_newProject = new TFNew_Project(m, projectsDir, prompter, this);
    m_openConf = new TFOpenConf(m, projectsDir, m_state.project, this);
    m_about = new TFAbout(m_services.urlOpener, this);
    // The options dialog gets a callback to Change_Language, so a language chosen there reaches
    // every listed window.
    auto *options = new TFSoftOptions(m_state.messages, m_state.settings, m_state.workspace.Language_Dir,
                                      {prompter, m_services.urlOpener, *m_versionChecker, [this] { Change_Language(); }},
                                      this);
    auto *parGen = new TFParGen(m, m_state.project.files, prompter, this);
    auto *ioLink = new TFIOLinkSlave(m, m_state.settings, m_state.project.files, prompter, m_state.Row_Clipboard, this);
    auto *boot = new TFBoot(m_state, prompter, m_services.echo, m_services.launcher, nullptr, this);
    QStringList &clipboard = m_state.Row_Clipboard;
    const ProjectFiles &files = m_state.project.files;
    auto *pdo = new TFSet_PDO_Access(m, m_state.settings, files, prompter, clipboard, this);
    auto *sdoClient = new TFSet_SDO_Client_Access(m, m_state.settings, files, prompter, clipboard, this);
    auto *sdoServer = new TFSet_SDO_Server_Access(m, m_state.settings, files, prompter, clipboard, this);
    m_options = options;
    m_parGen = parGen;
    m_ioLink = ioLink;
    m_boot = boot;
    m_pdo = pdo;
    m_sdoClient = sdoClient;
    m_sdoServer = sdoServer;
    // Rows chosen in the check window open their table dialog through openTableRow.
    m_check = new ProjectCheckWindow(files, this);
    connect(m_check, &ProjectCheckWindow::openRow, this, &TFTessaroneFirmWare::openTableRow);
    // m_about and m_check are not in this list, so Change_Language leaves their texts as they are.
    m_localizedWindows = {this, m_newProject, m_openConf, options, boot, parGen, ioLink,
                          pdo, sdoClient, sdoServer};
}

void TFTessaroneFirmWare::Set_Lang()
{
    const Messages &m = m_state.messages;
    // Message 0 is the Begin label; messages 1 to 8 are the step labels, in step order.
    placeLabelText(L_Begin, m[0]);
    for (int step = 1; step <= StepCount; ++step)
        placeLabelText(m_stepLabels[size_t(step - 1)], m[step]);
    for (const StepButtonLayout &layout : StepButtons) {
        QPushButton *button = this->*layout.member;
        button->setText(m[layout.caption]);
        // A hint of -1 clears the tooltip.
        button->setToolTip(layout.hint >= 0 ? m[layout.hint] : QString());
    }
    Btn_Info->setToolTip(m[12]);
    Btn_Opz->setToolTip(m[13]);
    Btn_Close->setToolTip(m[14]);
    for (QToolButton *tool : {Btn_Info, Btn_Opz, Btn_Close})
        tool->setAccessibleName(tool->toolTip());
    updateProjectLabels();
    // Only a visible link is given its text here; a hidden one gets it from showUpdateLink before
    // it is shown.
    if (!LL_Update->isHidden())
        setUpdateLinkText();
}

void TFTessaroneFirmWare::Change_Language()
{
    for (Localizable *window : m_localizedWindows)
        window->Set_Lang();
}

void TFTessaroneFirmWare::updateProjectLabels()
{
    const Messages &m = m_state.messages;
    const bool open = m_state.project.isOpen();
    // Inside the "Begin" frame: a long name gives up its middle, the whole folder is the hint.
    const int width = ProjectFrame.right() - L_Name_Conf->x() - 4;
    // With a project open the lines read message 11 and the project name; with none, messages 9
    // and 10.
    placeElidedText(L_Name_Conf, open ? m[11] : m[9], width, Qt::ElideRight);
    placeElidedText(L_Name_Conf_L2, open ? m_state.project.Project_Name : m[10], width, Qt::ElideMiddle);
    // An empty hint clears the tooltips of both labels and of the frame when no project is open.
    const QString hint = open ? QDir::toNativeSeparators(m_state.project.Project_Dir) : QString();
    for (QWidget *part : std::initializer_list<QWidget *>{L_Name_Conf, L_Name_Conf_L2, m_projectFrame})
        part->setToolTip(hint);
}

void TFTessaroneFirmWare::applyTimerSetting()
{
    // start() restarts a running timer, so it is called only when the timer is stopped; a
    // countdown in progress keeps its remaining time.
    if (!m_state.settings.updateCheckEnabled())
        Timer_Update->stop();
    else if (!Timer_Update->isActive())
        Timer_Update->start();
}

// The order of tests matters: New, Open, Close, Info and Options work without a project; every
// button tested after the open-project check, Btn_Check included, shows message 18 when no project
// is open.
void TFTessaroneFirmWare::Btn_Click(QObject *Sender)
{
    if (Sender == Btn_New) {
        Create_New_Project();
    } else if (Sender == Btn_Open) {
        Open_Project();
    } else if (Sender == Btn_Close) {
        close();
    } else if (Sender == Btn_Info) {
        m_about->exec();
    } else if (Sender == Btn_Opz) {
        // Settings are saved and the timer adjusted only when the options dialog is accepted.
        if (m_options->exec() == QDialog::Accepted) {
            saveSettingsOrTell();
            applyTimerSetting();
        }
    } else if (!m_state.project.isOpen()) {
        m_services.prompter.showError(m_state.messages[18]);
    } else if (Sender == Btn_Prm_Gen) {
        m_parGen->exec();
    } else if (Sender == Btn_IOLink_Set_Access) {
        m_ioLink->exec();
    } else if (Sender == Btn_PDO_CANopen) {
        m_pdo->exec();
    } else if (Sender == Btn_SDO_Client_CANopen) {
        m_sdoClient->exec();
    } else if (Sender == Btn_SDO_Server_CANopen) {
        m_sdoServer->exec();
    } else if (Sender == Btn_CANopen_EDS) {
        Build_EDS_File();
    } else if (Sender == Btn_IOLink_IODD) {
        Make_IODD(m_services.prompter, m_state.messages, m_state.project, m_state.workspace,
                  m_services.clock.now());
    } else if (Sender == Btn_CreateBin) {
        Update_Device();
    } else if (Sender == Btn_Check) {
        m_check->exec();
    }
}

void TFTessaroneFirmWare::Open_Project()
{
    // A cancelled dialog leaves the open project as it was.
    if (m_openConf->exec() != QDialog::Accepted)
        return;
    const QString name = m_openConf->Name_Conf;
    // A name whose folder has gone since the list was shown opens no project.
    setProject(name, existingProjectDir(m_state.workspace.Projects_Dir, name));
}

void TFTessaroneFirmWare::Create_New_Project()
{
    if (m_newProject->exec() != QDialog::Accepted)
        return;
    const QString name = m_newProject->createdName();
    // The new project's folder is its name under the PROJECTS folder.
    setProject(name, joinPath(m_state.workspace.Projects_Dir, name));
}

void TFTessaroneFirmWare::setProject(const QString &name, const QString &dir)
{
    ProjectState &project = m_state.project;
    project.Project_Name = name;
    project.Project_Dir = dir;
    project.Set_Files();
    // The labels are refreshed after the name and folder change, so the frame shows the new
    // project.
    updateProjectLabels();
}

void TFTessaroneFirmWare::Build_EDS_File()
{
    const QString path = m_services.prompter.pickSaveFile(
        m_state.project.Project_Dir, u"Electronic Data Sheet (*.eds)"_s, u"eds"_s);
    // An empty path means the user cancelled the file dialog.
    if (path.isEmpty())
        return;
    // The EDS file may not replace one of the project's own files.
    if (isProjectFile(m_state.project.files, path)) {
        m_services.prompter.showError(Problem::edsOverProjectFile(path));
        return;
    }
    const EdsResult eds = Make_EDS(m_state.project.files, m_services.clock.now());
    // The error is either the writer's or the maker's; an empty one means the file was written.
    const QString error = eds.ok() ? writeEdsFile(path, eds.bytes) : eds.error;
    if (!error.isEmpty())
        m_services.prompter.showError(error);
}

void TFTessaroneFirmWare::Update_Device()
{
    // Nothing is written when compiling fails, and the update form opens only after both steps
    // succeed.
    const CompileResult compiled = Compile_Images(m_state.project.files);
    if (!compiled.ok()) {
        m_services.prompter.showError(compiled.error);
        return;
    }
    const FileResult written = Write_Images(m_state.project.Project_Dir, compiled.images);
    if (!written.ok) {
        m_services.prompter.showError(written.error);
        return;
    }
    m_boot->exec();
}

void TFTessaroneFirmWare::openTableRow(const RowRef &row)
{
    using T = CheckTable;
    QDialog *dialog = nullptr;
    int table = 0; // in the order the dialog's tables stand on its pages
    switch (row.table) {
    case T::ProcessDataInput:
    case T::ProcessDataOutput:
    case T::Variables:
        dialog = m_ioLink;
        // The table index is the enumerator's offset from the dialog's first table, so these
        // enumerators must stay consecutive in page order: SdoServerWrite - SdoServerRead gives 1.
        table = int(row.table) - int(T::ProcessDataInput);
        break;
    case T::SdoServerRead:
    case T::SdoServerWrite:
        dialog = m_sdoServer;
        table = int(row.table) - int(T::SdoServerRead);
        break;
    case T::SdoClientRead:
    case T::SdoClientWrite:
        dialog = m_sdoClient;
        table = int(row.table) - int(T::SdoClientRead);
        break;
    case T::PdoReceive:
    case T::PdoTransmit:
        dialog = m_pdo;
        table = int(row.table) - int(T::PdoReceive);
        break;
    }
    // qobject_cast yields null both when no case matched (dialog still null) and when the dialog
    // is not an AccessTableDialog; then nothing opens.
    auto *tables = qobject_cast<AccessTableDialog *>(dialog);
    if (!tables)
        return;
    // The row is set before exec so the dialog shows it when it opens.
    tables->showRowAtNextShowing(table, row.row);
    tables->exec();
    // The tables may have been edited, so the check window reads the files again.
    m_check->refresh();
}

void TFTessaroneFirmWare::Start_Program(const QString &NomeSW, const QString &Parameter, bool tipo)
{
    m_services.launcher.Start_Program(NomeSW, Parameter, tipo);
}

void TFTessaroneFirmWare::Timer_UpdateTimer()
{
    // The timer waits while the service is asked; the answer arrives in showUpdateLink.
    Timer_Update->stop();
    // Marks the coming answer as the timer's, so showUpdateLink can tell it from a check asked for
    // by the options dialog.
    m_timerCheckPending = true;
    m_versionChecker->start();
}

void TFTessaroneFirmWare::showUpdateLink(bool newer)
{
    if (!m_timerCheckPending)
        return; // a check the options dialog asked for
    m_timerCheckPending = false;
    if (newer) {
        setUpdateLinkText();
        LL_Update->show();
    } else {
        LL_Update->hide();
    }
    // Every check after the first waits two hours.
    Timer_Update->setInterval(RecheckMs);
    applyTimerSetting(); // the options may have turned the check off meanwhile
}

void TFTessaroneFirmWare::setUpdateLinkText()
{
    // The message is HTML-escaped so characters such as < or & in a translation cannot break the
    // markup around it.
    LL_Update->setText(u"<a href=\"%1\">%2</a>"_s.arg(Identity::DownloadPageUrl, m_state.messages[19].toHtmlEscaped()));
    LL_Update->adjustSize();
}

void TFTessaroneFirmWare::LL_UpdateLinkClick(const QString &Link)
{
    // Link is the anchor's href, the download page set in setUpdateLinkText.
    m_services.urlOpener.openUrl(Link);
}

void TFTessaroneFirmWare::L_TalvexClick()
{
    m_services.urlOpener.openUrl(Identity::HomePageUrl);
}

void TFTessaroneFirmWare::saveSettingsOrTell()
{
    // A failure is reported together with the settings file's path.
    const FileResult saved = Save_Setting(m_state);
    if (!saved.ok) {
        m_services.prompter.showError(
            u"The settings could not be saved to %1: %2"_s.arg(m_state.workspace.settingsFile(), saved.error));
    }
}

void TFTessaroneFirmWare::closeEvent(QCloseEvent *event)
{
    saveSettingsOrTell(); // FormClose: always, also when nothing changed
    // The close goes ahead even when saving failed.
    QWidget::closeEvent(event);
}

void TFTessaroneFirmWare::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the focused step or tool button, as Space does.
    if (!pressFocusedButton(this, event))
        QWidget::keyPressEvent(event);
}

void TFTessaroneFirmWare::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // showEvent runs at every show; the flag limits focus, the focus mark and the notices to the
    // first one.
    if (!m_noticesShown) {
        m_noticesShown = true;
        Btn_New->setFocus(); // step 1 is where the keyboard starts
        // Enter presses the focused button: its focus mark shows from the start, not after a Tab.
        setAttribute(Qt::WA_KeyboardFocusChange);

        // A zero-time single shot defers the warnings until control returns to the event loop,
        // after the show has finished.
        QTimer::singleShot(0, this, &TFTessaroneFirmWare::showStartupNotices);
    }
}

void TFTessaroneFirmWare::showStartupNotices()
{
    // The two notices are independent; both, one or neither may be shown.
    if (!m_notices.settingsError.isEmpty()) {
        m_services.prompter.showWarning(Problem::settingsReplacedByDefaults(m_notices.settingsError));
    }
    if (!m_notices.languageError.isEmpty()) {
        m_services.prompter.showWarning(Problem::languageReplacedByBuiltIn(m_notices.languageError));
    }
}
