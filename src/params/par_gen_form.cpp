// SPDX-License-Identifier: MIT
#include "params/par_gen_form.h"

#include "messages/messages.h"
#include "project/project.h"
#include "widgets/prompter.h"
#include "common/problem_texts.h"
#include "params/category_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Only the starting height; the user can change the height afterwards, but FormResize keeps the
// width at FormWidth.
constexpr int FormHeight = 700;
constexpr int TitleHeight = TitlePanel::Height;
constexpr int ButtonBarHeight = 40;
// Header height of a category panel. Each panel's height is the bottom of its last control plus H
// plus a 12-pixel margin. The minimum form size leaves room for the title, the button bar and two
// headers.
constexpr int H = CategoryPanel::HeaderHeight;
constexpr int WheelNotch = 120; // angle delta of one wheel notch
// Limit for typed device names; the textChanged handler built with the name edit explains how a
// longer stored name is handled.
constexpr int DeviceNameMaxTyped = 31;
// Octet edits are 55 wide and start 61 apart, so each dot falls in the 6-pixel gap between them:
// 191+55=246, and the first dot is at 247. A row ends at 374+55=429, the same right edge as the
// 238-wide controls that start at 191.
constexpr int OctetLefts[4] = {191, 252, 313, 374};
constexpr int DotLefts[3] = {247, 308, 369};

// The label gets no size here; it is sized by adjustSize once Set_Lang gives it its text.
QLabel *addLabel(QWidget *parent, const QString &name, int left, int top)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->move(left, top);
    return label;
}

// Every edit has the same 21-pixel height; only the left, top and width vary.
QLineEdit *addEdit(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(left, top, width, 21);
    return edit;
}

// Every check box has a fixed height of 17.
QCheckBox *addCheckBox(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(name);
    box->setGeometry(left, top, width, 17);
    return box;
}

// Items are added in order, so a combo index equals the list index that Get_IOLink_Slave_Baudrate
// or canopenBaudrateIndex returns.
QComboBox *addList(QWidget *parent, const QString &name, int left, int top, const QStringList &items)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setGeometry(left, top, 238, 22);
    list->addItems(items);
    return list;
}

// Four octet edits named prefix1 to prefix4 and the three full stops between them.
void addOctetRow(QWidget *parent, const QString &prefix, std::array<QLineEdit *, 4> &edits,
                 std::array<QLabel *, 3> *dots = nullptr)
{
    // Edits start at top 0 and are named, for example, "E_Ethernet_IP1" to "E_Ethernet_IP4";
    // callers place the row afterwards with placeOctetRow.
    for (int i = 0; i < 4; ++i)
        edits[size_t(i)] = addEdit(parent, prefix + QString::number(i + 1), OctetLefts[i], 0, 55);
    // Each dot is sized to its text. With a null dots pointer, the dots still become children of
    // parent but cannot be moved later.
    for (size_t i = 0; i < 3; ++i) {
        QLabel *dot = addLabel(parent, QString(), DotLefts[i], 0);
        dot->setText(u"."_s);
        dot->adjustSize();
        if (dots)
            (*dots)[i] = dot;
    }
}

// Puts an octet row with its edits' tops at top (the dots 3 pixels lower).
void placeOctetRow(const std::array<QLineEdit *, 4> &edits, const std::array<QLabel *, 3> &dots, int top)
{
    // Expects all three dots to be set, as addOctetRow leaves them when it is given the array.
    for (size_t i = 0; i < 4; ++i)
        edits[i]->move(OctetLefts[i], top);
    for (size_t i = 0; i < 3; ++i)
        dots[i]->move(DotLefts[i], top + 3);
}

// Turns any container of QString, such as the fixed item arrays, into the QStringList that
// QComboBox::addItems takes.
QStringList listItems(const auto &items)
{
    return QStringList(items.begin(), items.end());
}

} // namespace

// Only builds the controls. Values are loaded from the file later, by FormShow.
TFParGen::TFParGen(const Messages &messages, const ProjectFiles &files, Prompter &prompter, QWidget *parent)
    : FramedDialog(parent), m_messages(messages), m_files(files), m_prompter(prompter)
{
    FormCreate();
}

// The order matters. The event filters and the tab chain are set up only after every child exists,
// since findChildren sees only widgets present at that moment. The panels are hidden and then
// shown again by Order_TAB_Panels in numbered order.
void TFParGen::FormCreate()
{
    setObjectName(u"FParGen"_s);
    setFont(QFont(u"Verdana"_s, 8));
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(248, 247, 237));
    setPalette(background);
    setAutoFillBackground(true);
    resize(FormWidth, FormHeight);
    // Minimum height: title, button bar and two panel headers.
    setMinimumSize(FormWidth, TitleHeight + ButtonBarHeight + 2 * H);
    setMaximumWidth(FormWidth);

    m_header = addDialogHeader(this);

    CPG = new CategoryPanelGroup(this);
    buildEthernetConnection();
    buildIOLinkSlave();
    buildCANopen();
    buildEthernet();

    m_buttons = addDialogButtons(this);
    m_buttons.P_Button->setFixedHeight(ButtonBarHeight);
    m_buttons.Btn_OK->setGeometry(218, 6, 110, 28);
    m_buttons.Btn_Cancel->setGeometry(336, 6, 110, 28);
    // The dialog is accepted only through Btn_OKClick, after the checks pass and the file is
    // written.
    connect(m_buttons.Btn_OK, &QPushButton::clicked, this, &TFParGen::Btn_OKClick);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_header);
    layout->addWidget(CPG, 1);
    layout->addWidget(m_buttons.P_Button);

    // All six boxes route their toggles through On_Click, but only the two DHCP boxes change the
    // layout.
    for (QCheckBox *box : {CB_EthConn_En_DHCP_Cable, CB_EthConn_En_DHCP_WiFi, CB_EthConn_Enable_DNS,
                           CB_CANopen_SetOpe, CB_CANopen_NetOpe, CB_Ethernet_En_GAT})
        connect(box, &QCheckBox::toggled, this, [this, box] { On_Click(box); });
    // The wheel anywhere over the form reaches FormMouseWheel before the control under it;
    // the octet edits' keys reach KeyPress.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
    // Must come after addDialogButtons, because the chain ends with OK and Cancel.
    setTabOrders();

    for (CategoryPanel *panel : CPG->panels())
        panel->hide();
    // Panels must exist and be shown before Move_GroupBoxs sets their heights. Set_Lang then gives
    // labels their texts and sizes.
    Order_TAB_Panels();
    Move_GroupBoxs();
    Set_Lang();
}

void TFParGen::buildEthernetConnection()
{
    // The panel caption is left empty here; Order_TAB_Panels gives it a number and a text.
    CP_Ethernet_Connection = CPG->addPanel(u"CP_Ethernet_Connection"_s);
    QWidget *body = CP_Ethernet_Connection->body();
    L_EthConn_Device_Name = addLabel(body, u"L_EthConn_Device_Name"_s, 14, 12);
    E_EthConn_Device_Name = addEdit(body, u"E_EthConn_Device_Name"_s, 191, 9, 238);
    // At most 31 characters can be typed; a longer name from the file is kept as it is, and
    // the limit tightens as the user shortens it.
    E_EthConn_Device_Name->setMaxLength(DeviceNameMaxTyped);
    // While a long stored name has raised the limit, each edit lowers it toward the text length,
    // but never below 31. Example: a 40-character name sets the limit to 40; deleting 5 characters
    // gives 35, so the name can grow back only to 35. Once the limit is back at 31, this handler
    // changes nothing.
    connect(E_EthConn_Device_Name, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (E_EthConn_Device_Name->maxLength() > DeviceNameMaxTyped)
            E_EthConn_Device_Name->setMaxLength(qMax(DeviceNameMaxTyped, int(text.size())));
    });
    // The Wi-Fi and DNS boxes both start at top 68. RePosition_Object_Ethernet_Connection hides
    // the Wi-Fi box and places the DNS box.
    CB_EthConn_En_DHCP_Cable = addCheckBox(body, u"CB_EthConn_En_DHCP_Cable"_s, 14, 40, 415);
    CB_EthConn_En_DHCP_WiFi = addCheckBox(body, u"CB_EthConn_En_DHCP_WiFi"_s, 14, 68, 415);
    CB_EthConn_Enable_DNS = addCheckBox(body, u"CB_EthConn_Enable_DNS"_s, 14, 68, 415);
    // Top 0 is a placeholder; the DNS labels and rows are positioned by
    // RePosition_Object_Ethernet_Connection.
    L_EthConn_Primary_DNS = addLabel(body, u"L_EthConn_Primary_DNS"_s, 14, 0);
    // The dots are kept in members so the DNS rows can be moved again on each relayout.
    addOctetRow(body, u"E_EthConn_Pri_DNS_IP"_s, E_EthConn_Pri_DNS_IP, &m_priDnsDots);
    L_EthConn_Secondary_DNS = addLabel(body, u"L_EthConn_Secondary_DNS"_s, 14, 0);
    addOctetRow(body, u"E_EthConn_Sec_DNS_IP"_s, E_EthConn_Sec_DNS_IP, &m_secDnsDots);

    // m_edits and m_flags pair each control with its ParGenValues member. showValues and
    // valuesFromControls walk these pairs, and focusControlOf searches m_edits by member.
    m_edits.push_back({E_EthConn_Device_Name, &ParGenValues::Eth_Conn_Device_Name});
    m_flags.push_back({CB_EthConn_En_DHCP_Cable, &ParGenValues::Eth_Conn_DHCP_Cable});
    m_flags.push_back({CB_EthConn_En_DHCP_WiFi, &ParGenValues::Eth_Conn_DHCP_WiFi});
    m_flags.push_back({CB_EthConn_Enable_DNS, &ParGenValues::Eth_Conn_Enable_DNS});
    const std::array<QString ParGenValues::*, 4> primary = {
        &ParGenValues::Eth_Conn_Primary_DNS1, &ParGenValues::Eth_Conn_Primary_DNS2,
        &ParGenValues::Eth_Conn_Primary_DNS3, &ParGenValues::Eth_Conn_Primary_DNS4};
    const std::array<QString ParGenValues::*, 4> secondary = {
        &ParGenValues::Eth_Conn_Secondary_DNS1, &ParGenValues::Eth_Conn_Secondary_DNS2,
        &ParGenValues::Eth_Conn_Secondary_DNS3, &ParGenValues::Eth_Conn_Secondary_DNS4};
    for (size_t i = 0; i < 4; ++i) {
        m_edits.push_back({E_EthConn_Pri_DNS_IP[i], primary[i]});
        m_edits.push_back({E_EthConn_Sec_DNS_IP[i], secondary[i]});
    }

    // Full stops step through the eight DNS octets.
    const std::array<QLineEdit *, 8> dns = {E_EthConn_Pri_DNS_IP[0], E_EthConn_Pri_DNS_IP[1],
                                            E_EthConn_Pri_DNS_IP[2], E_EthConn_Pri_DNS_IP[3],
                                            E_EthConn_Sec_DNS_IP[0], E_EthConn_Sec_DNS_IP[1],
                                            E_EthConn_Sec_DNS_IP[2], E_EthConn_Sec_DNS_IP[3]};
    // KeyPress is reached only for edits in this chain, since eventFilter checks
    // m_octetChain.contains first.
    m_octetChain.append(dns);
}

void TFParGen::buildIOLinkSlave()
{
    CP_IOLink_Slave = CPG->addPanel(u"CP_IOLink_Slave"_s);
    QWidget *body = CP_IOLink_Slave->body();
    L_IOLink_Slave_Baudrate = addLabel(body, u"L_IOLink_Slave_Baudrate"_s, 14, 12);
    CB_IOLink_Slave_Baudrate = addList(body, u"CB_IOLink_Slave_Baudrate"_s, 191, 9, listItems(ioLinkRateItems()));
}

void TFParGen::buildCANopen()
{
    CP_CANopen = CPG->addPanel(u"CP_CANopen"_s);
    QWidget *body = CP_CANopen->body();
    L_CANopen_IDDevice = addLabel(body, u"L_CANopen_IDDevice"_s, 14, 12);
    E_CANopen_IDDevice = addEdit(body, u"E_CANopen_IDDevice"_s, 191, 9, 238);
    L_CANopen_Baudrate = addLabel(body, u"L_CANopen_Baudrate"_s, 14, 40);
    CB_CANopen_Baudrate = addList(body, u"CB_CANopen_Baudrate"_s, 191, 37, listItems(canopenBaudrateItems()));
    // The Network Start box is narrowed to 293 so the delay edit at 313 sits beside it.
    CB_CANopen_SetOpe = addCheckBox(body, u"CB_CANopen_SetOpe"_s, 14, 68, 415);
    CB_CANopen_NetOpe = addCheckBox(body, u"CB_CANopen_NetOpe"_s, 14, 96, 293);
    E_CANopen_NetOpe_Delay = addEdit(body, u"E_CANopen_NetOpe_Delay"_s, 313, 94, 116);
    L_CANopen_SDO_Timeout = addLabel(body, u"L_CANopen_SDO_Timeout"_s, 14, 124);
    E_CANopen_SDO_Timeout = addEdit(body, u"E_CANopen_SDO_Timeout"_s, 252, 121, 177);

    m_edits.push_back({E_CANopen_IDDevice, &ParGenValues::CANopen_IDDev});
    m_edits.push_back({E_CANopen_NetOpe_Delay, &ParGenValues::CANopen_Delay});
    m_edits.push_back({E_CANopen_SDO_Timeout, &ParGenValues::CANopen_SDO_TimeOut});
    m_flags.push_back({CB_CANopen_SetOpe, &ParGenValues::CANopen_Set_Operational});
    m_flags.push_back({CB_CANopen_NetOpe, &ParGenValues::CANopen_Network_Start});
}

void TFParGen::buildEthernet()
{
    CP_Ethernet = CPG->addPanel(u"CP_Ethernet"_s);
    QWidget *body = CP_Ethernet->body();
    L_Ethernet_IP = addLabel(body, u"L_Ethernet_IP"_s, 14, 12);
    // One dots array serves all three rows. Each addOctetRow overwrites it, so each placeOctetRow
    // must run before the next addOctetRow.
    std::array<QLabel *, 3> dots{};
    addOctetRow(body, u"E_Ethernet_IP"_s, E_Ethernet_IP, &dots);
    placeOctetRow(E_Ethernet_IP, dots, 9);
    L_Ethernet_SM = addLabel(body, u"L_Ethernet_SM"_s, 14, 40);
    addOctetRow(body, u"E_Ethernet_SM"_s, E_Ethernet_SM, &dots);
    placeOctetRow(E_Ethernet_SM, dots, 37);
    // The fourth mask octet sits one pixel above the other mask octets.
    E_Ethernet_SM[3]->move(374, 36);
    CB_Ethernet_En_GAT = addCheckBox(body, u"CB_Ethernet_En_GAT"_s, 14, 68, 175);
    addOctetRow(body, u"E_Ethernet_GAT"_s, E_Ethernet_GAT, &dots);
    placeOctetRow(E_Ethernet_GAT, dots, 66);
    L_Ethernet_TCP_Port = addLabel(body, u"L_Ethernet_TCP_Port"_s, 14, 96);
    // The TCP and UDP port edits are bound to no ParGenValues member; RePosition_Object_Ethernet
    // hides them.
    E_Ethernet_TCP_Port = addEdit(body, u"E_Ethernet_TCP_Port"_s, 191, 94, 55);
    L_Ethernet_UDP_Port = addLabel(body, u"L_Ethernet_UDP_Port"_s, 14, 124);
    E_Ethernet_UDP_Port = addEdit(body, u"E_Ethernet_UDP_Port"_s, 191, 121, 55);

    // octets and edits are paired by index, so both arrays must keep the same address, mask,
    // gateway order.
    const std::array<QString ParGenValues::*, 12> octets = {
        &ParGenValues::Ethernet_IP1,  &ParGenValues::Ethernet_IP2,  &ParGenValues::Ethernet_IP3,
        &ParGenValues::Ethernet_IP4,  &ParGenValues::Ethernet_SM1,  &ParGenValues::Ethernet_SM2,
        &ParGenValues::Ethernet_SM3,  &ParGenValues::Ethernet_SM4,  &ParGenValues::Ethernet_GAT1,
        &ParGenValues::Ethernet_GAT2, &ParGenValues::Ethernet_GAT3, &ParGenValues::Ethernet_GAT4};
    const std::array<QLineEdit *, 12> edits = {E_Ethernet_IP[0],  E_Ethernet_IP[1],  E_Ethernet_IP[2],
                                               E_Ethernet_IP[3],  E_Ethernet_SM[0],  E_Ethernet_SM[1],
                                               E_Ethernet_SM[2],  E_Ethernet_SM[3],  E_Ethernet_GAT[0],
                                               E_Ethernet_GAT[1], E_Ethernet_GAT[2], E_Ethernet_GAT[3]};
    for (size_t i = 0; i < edits.size(); ++i)
        m_edits.push_back({edits[i], octets[i]});
    // Full stops step from the address through the mask to the gateway.
    m_octetChain.append(edits);
    // The gateway flag is added after the octets; order within m_flags does not matter, since each
    // member appears once.
    m_flags.push_back({CB_Ethernet_En_GAT, &ParGenValues::Ethernet_EN_GAT});
}

void TFParGen::setTabOrders()
{
    const QList<QWidget *> chain = {
        E_EthConn_Device_Name, CB_EthConn_En_DHCP_Cable, CB_EthConn_En_DHCP_WiFi, CB_EthConn_Enable_DNS,
        E_EthConn_Pri_DNS_IP[0], E_EthConn_Pri_DNS_IP[1], E_EthConn_Pri_DNS_IP[2], E_EthConn_Pri_DNS_IP[3],
        E_EthConn_Sec_DNS_IP[0], E_EthConn_Sec_DNS_IP[1], E_EthConn_Sec_DNS_IP[2], E_EthConn_Sec_DNS_IP[3],
        CB_IOLink_Slave_Baudrate,
        E_CANopen_IDDevice, CB_CANopen_Baudrate, CB_CANopen_SetOpe, CB_CANopen_NetOpe,
        E_CANopen_NetOpe_Delay, E_CANopen_SDO_Timeout,
        E_Ethernet_IP[0], E_Ethernet_IP[1], E_Ethernet_IP[2], E_Ethernet_IP[3],
        E_Ethernet_SM[0], E_Ethernet_SM[1], E_Ethernet_SM[2], E_Ethernet_SM[3], CB_Ethernet_En_GAT,
        E_Ethernet_GAT[0], E_Ethernet_GAT[1], E_Ethernet_GAT[2], E_Ethernet_GAT[3],
        m_buttons.Btn_OK, m_buttons.Btn_Cancel};
    // Linking neighbours pairwise makes Tab follow the list from the device name to Cancel.
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

// m_texts is built on the first call only; later calls just reapply the catalogue texts. An index
// of -1 means no caption or no hint for that widget.
void TFParGen::Set_Lang()
{
    const Messages &m = m_messages;
    if (m_texts.empty()) {
        m_texts = {
            {m_header->L_SW_Desc, 401, -1},
            {m_buttons.Btn_OK, 402, 404},
            {m_buttons.Btn_Cancel, 403, 405},
            {L_IOLink_Slave_Baudrate, 407, -1},
            {CB_IOLink_Slave_Baudrate, -1, 408},
            {L_CANopen_IDDevice, 574, -1},
            {E_CANopen_IDDevice, -1, 575},
            {L_CANopen_Baudrate, 576, -1},
            {CB_CANopen_Baudrate, -1, 577},
            {CB_CANopen_SetOpe, 578, 579},
            {CB_CANopen_NetOpe, 580, 581},
            {E_CANopen_NetOpe_Delay, -1, 582},
            {L_CANopen_SDO_Timeout, 583, -1},
            {E_CANopen_SDO_Timeout, -1, 584},
            {L_Ethernet_IP, 607, -1},
            {L_Ethernet_SM, 612, -1},
            {CB_Ethernet_En_GAT, 617, 618},
            {L_Ethernet_TCP_Port, 629, -1},
            {E_Ethernet_TCP_Port, -1, 630},
            {L_Ethernet_UDP_Port, 631, -1},
            {E_Ethernet_UDP_Port, -1, 632},
            {L_EthConn_Device_Name, 1308, -1},
            {E_EthConn_Device_Name, -1, 1309},
            {CB_EthConn_En_DHCP_Cable, 1310, 1311},
            {CB_EthConn_En_DHCP_WiFi, 1312, 1313},
            {CB_EthConn_Enable_DNS, 1314, 1315},
            {L_EthConn_Primary_DNS, 1316, -1},
            {L_EthConn_Secondary_DNS, 1321, -1},
        };
        // Octet rows: one hint per octet, first to fourth.
        const std::pair<const std::array<QLineEdit *, 4> *, int> rows[] = {
            {&E_Ethernet_IP, 608}, {&E_Ethernet_SM, 613}, {&E_Ethernet_GAT, 619},
            {&E_EthConn_Pri_DNS_IP, 1317}, {&E_EthConn_Sec_DNS_IP, 1322}};
        // Each row's hints are consecutive. Example: the IP row with 608 gets 608, 609, 610 and
        // 611, and the mask row with 613 gets 613 to 616.
        for (const auto &[edits, firstHint] : rows) {
            for (int i = 0; i < 4; ++i)
                m_texts.push_back({(*edits)[size_t(i)], -1, firstHint + i});
        }
    }

    setWindowTitle(m[400]);
    for (const TextBinding &binding : m_texts) {
        // Captions apply only to labels and buttons, check boxes included. Labels are resized to
        // their new text; edits and lists get hints only.
        if (binding.caption >= 0) {
            if (auto *label = qobject_cast<QLabel *>(binding.widget)) {
                label->setText(m[binding.caption]);
                label->adjustSize();
            } else if (auto *button = qobject_cast<QAbstractButton *>(binding.widget)) {
                button->setText(m[binding.caption]);
            }
        }
        if (binding.hint >= 0)
            binding.widget->setToolTip(m[binding.hint]);
    }
}

void TFParGen::Order_TAB_Panels()
{
    Order_TAB_Panels_48213();
}

void TFParGen::Order_TAB_Panels_48213()
{
    // The numbered captions are composed here only: a later language change keeps them.
    const Messages &m = m_messages;
    // Numbers follow this array's order. For example, CANopen is third and shows "3. " followed by
    // the text of message 573.
    const std::pair<CategoryPanel *, int> panels[] = {
        {CP_Ethernet_Connection, 1307}, {CP_IOLink_Slave, 406}, {CP_CANopen, 573}, {CP_Ethernet, 606}};
    QList<CategoryPanel *> order;
    int number = 1;
    for (const auto &[panel, caption] : panels) {
        panel->show();
        panel->setCaption(QString::number(number++) + u". "_s + m[caption]);
        order.append(panel);
    }
    // The panel group lays the panels out in this list's order.
    CPG->setPanelOrder(order);
}

void TFParGen::Move_GroupBoxs()
{
    RePosition_Objects_48213();
}

// Each panel is relaid separately; a panel's height depends only on its own controls.
void TFParGen::RePosition_Objects_48213()
{
    RePosition_Object_Ethernet_Connection();
    RePosition_Object_IOLink_Slave();
    RePosition_Object_CANopen();
    RePosition_Object_Ethernet();
}

// Runs at creation, in FormShow and whenever a DHCP box is toggled.
void TFParGen::RePosition_Object_Ethernet_Connection()
{
    // No Wi-Fi interface on this converter: Enable DNS takes the Wi-Fi box's place.
    CB_EthConn_En_DHCP_WiFi->hide();
    // With the cable box at top 40, y is 68. The DNS box goes to 68, the primary label to 96 with
    // its edits at 93, and the secondary label to 124 with its edits at 121. The panel height is
    // then 121+21+H+12, that is 154+H.
    const int y = CB_EthConn_En_DHCP_Cable->y() + 28;
    CB_EthConn_Enable_DNS->move(14, y);
    L_EthConn_Primary_DNS->move(14, y + 28);
    placeOctetRow(E_EthConn_Pri_DNS_IP, m_priDnsDots, y + 25);
    L_EthConn_Secondary_DNS->move(14, y + 56);
    placeOctetRow(E_EthConn_Sec_DNS_IP, m_secDnsDots, y + 53);
    const QLineEdit *last = E_EthConn_Sec_DNS_IP[3];
    // The height is measured from the last control, the fourth secondary DNS octet.
    CP_Ethernet_Connection->setPanelHeight(last->y() + last->height() + H + 12);
}

void TFParGen::RePosition_Object_IOLink_Slave()
{
    // With the list at top 9 and 22 high, the height is 43+H.
    const QComboBox *last = CB_IOLink_Slave_Baudrate;
    CP_IOLink_Slave->setPanelHeight(last->y() + last->height() + H + 12);
}

void TFParGen::RePosition_Object_CANopen()
{
    // The SDO timeout edit, at top 121 and 21 high, gives 154+H.
    const QLineEdit *last = E_CANopen_SDO_Timeout;
    CP_CANopen->setPanelHeight(last->y() + last->height() + H + 12);
}

void TFParGen::RePosition_Object_Ethernet()
{
    for (QWidget *port : {static_cast<QWidget *>(L_Ethernet_TCP_Port), static_cast<QWidget *>(E_Ethernet_TCP_Port),
                          static_cast<QWidget *>(L_Ethernet_UDP_Port), static_cast<QWidget *>(E_Ethernet_UDP_Port)})
        port->hide();
    // The hidden port edits are ignored. The gateway row at top 66 gives 66+21+H+12, that is 99+H.
    const QLineEdit *last = E_Ethernet_GAT[3];
    CP_Ethernet->setPanelHeight(last->y() + last->height() + H + 12);

    // DHCP on the cable gives the address, mask and gateway; their texts stay as they are.
    const bool manualAddress = !CB_EthConn_En_DHCP_Cable->isChecked();
    for (const auto *row : {&E_Ethernet_IP, &E_Ethernet_SM, &E_Ethernet_GAT}) {
        for (QLineEdit *edit : *row)
            edit->setEnabled(manualAddress);
    }
    CB_Ethernet_En_GAT->setEnabled(manualAddress);
}

// Loads ParGen.xml into the controls. On any read failure, read.data still holds the defaults, so
// the form shows those.
void TFParGen::FormShow()
{
    const QString &path = m_files.File_ParGen;
    const ParGenReadResult read = readParGenFile(path);
    if (!read.ok()) {
        // The file stays as it is until the user confirms the form with OK.
        m_pendingNotice = Problem::parametersReplacedByDefaults(read.error);
        // Queued, so the error box appears from the event loop after FormShow returns, not during
        // loading.
        QMetaObject::invokeMethod(this, &TFParGen::showPendingNotice, Qt::QueuedConnection);
    }
    // setChecked emits toggled only when the state changes. Calling Move_GroupBoxs explicitly
    // keeps the layout in step even when no DHCP box changed.
    showValues(read.data.values);
    Move_GroupBoxs();
}

// std::exchange clears the notice before it is shown, so a repeated call shows nothing.
void TFParGen::showPendingNotice()
{
    if (m_pendingNotice.isEmpty())
        return;
    const QString notice = std::exchange(m_pendingNotice, QString());
    m_prompter.showError(notice);
}

void TFParGen::showValues(const ParGenValues &values)
{
    // The limit is raised before setText so that a stored name longer than 31 characters is not
    // cut by the edit's maximum length.
    E_EthConn_Device_Name->setMaxLength(qMax(DeviceNameMaxTyped, int(values.Eth_Conn_Device_Name.size())));
    for (const auto &[edit, member] : m_edits)
        edit->setText(values.*member);
    for (const auto &[box, member] : m_flags)
        box->setChecked(parGenFlag(values.*member));
    // Out-of-range stored texts fall back to the indexes that Get_IOLink_Slave_Baudrate and
    // canopenBaudrateIndex choose.
    CB_IOLink_Slave_Baudrate->setCurrentIndex(Get_IOLink_Slave_Baudrate(values.IOLink_Slave_Baudrate));
    CB_CANopen_Baudrate->setCurrentIndex(canopenBaudrateIndex(values.CANopen_BAUDRATE));
}

// The 24 edits, 6 flags and 2 lists cover all 32 members, so no default survives. The hidden Wi-Fi
// box still writes its flag.
ParGenValues TFParGen::valuesFromControls() const
{
    ParGenValues values;
    for (const auto &[edit, member] : m_edits)
        values.*member = edit->text();
    for (const auto &[box, member] : m_flags)
        values.*member = parGenFlagText(box->isChecked());
    // The IO-Link rate is stored as its item text, such as "COM2". The CANopen rate is stored as
    // its index, so "250K" at index 5 is written as "5".
    values.IOLink_Slave_Baudrate = CB_IOLink_Slave_Baudrate->currentText();
    values.CANopen_BAUDRATE = QString::number(CB_CANopen_Baudrate->currentIndex());
    return values;
}

// Returns true when every rule holds. Otherwise it shows the first failure's message and focuses
// its control.
bool TFParGen::Controllo_Dati()
{
    const std::optional<ParGenCheckFailure> failure = ::Controllo_Dati(valuesFromControls());
    if (!failure)
        return true;
    m_prompter.showError(m_messages[failure->message]);
    // After the box: it hands the focus back to the form when it closes.
    focusControlOf(failure->member);
    return false;
}

// Expands the panel holding the edit, scrolls it into view, then focuses it and selects its text
// so the user can retype it.
void TFParGen::focusControlOf(QString ParGenValues::*member)
{
    const auto binding = std::find_if(m_edits.begin(), m_edits.end(),
                                      [member](const ValueBinding<QLineEdit> &b) { return b.member == member; });
    if (binding == m_edits.end())
        return;
    QLineEdit *edit = binding->widget;
    for (CategoryPanel *panel : CPG->panels()) {
        if (panel->isAncestorOf(edit))
            panel->setCollapsed(false);
    }
    CPG->ensureWidgetVisible(edit);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

// Nothing is written unless every check passes. If the write fails, the dialog stays open with the
// user's values.
void TFParGen::Btn_OKClick()
{
    if (!Controllo_Dati())
        return;
    const QString &path = m_files.File_ParGen;
    const FileResult saved = writeParGenFile(path, valuesFromControls());
    if (!saved.ok) {
        m_prompter.showError(u"The communication parameters could not be saved to %1: %2"_s.arg(path, saved.error));
        return;
    }
    accept();
}

void TFParGen::On_Click(QObject *Sender)
{
    // Both DHCP boxes enable or disable the address rows, so the layout is redone. Other boxes
    // change only their own value.
    if (Sender == CB_EthConn_En_DHCP_Cable || Sender == CB_EthConn_En_DHCP_WiFi)
        Move_GroupBoxs();
}

// Returns whether the octet chain consumed the key. True stops the event before it reaches the
// edit.
bool TFParGen::KeyPress(QLineEdit *edit, QKeyEvent *event)
{
    return m_octetChain.keyPress(edit, event);
}

// Returns true when the wheel event is consumed and false when the pointer lies outside the panel
// group, so the caller passes the event on. With a setting below one line per notch, the event is
// swallowed without scrolling.
bool TFParGen::FormMouseWheel(QWheelEvent *event)
{
    const QPoint point = CPG->mapFromGlobal(event->globalPosition().toPoint());
    if (!CPG->rect().contains(point))
        return false;
    const int lines = QApplication::wheelScrollLines();
    if (lines < 1)
        return true;
    // A notch is 120; finer wheels and touch pads add up to whole notches.
    m_wheelRemainder += event->angleDelta().y();
    // Integer division truncates toward zero, so partial notches carry over in either direction.
    // Example: three touch-pad deltas of 40 give 40, 80, then 120, one notch, and the remainder
    // returns to 0. A delta of -150 gives -1 notch and leaves -30.
    const int notches = m_wheelRemainder / WheelNotch;
    m_wheelRemainder -= notches * WheelNotch;
    // With 3 lines per notch, one notch away from the user gives scrollLines(-3).
    CPG->scrollLines(-notches * lines); // away from the user scrolls up
    return true;
}

// Covers wheel events that reach the dialog itself rather than a filtered child.
void TFParGen::wheelEvent(QWheelEvent *event)
{
    if (!FormMouseWheel(event))
        FramedDialog::wheelEvent(event);
}

bool TFParGen::eventFilter(QObject *watched, QEvent *event)
{
    // Only edits in the octet chain get special key handling; every other key goes on unchanged.
    if (event->type() == QEvent::KeyPress) {
        if (auto *edit = qobject_cast<QLineEdit *>(watched))
            if (m_octetChain.contains(edit))
                return KeyPress(edit, static_cast<QKeyEvent *>(event));
    } else if (event->type() == QEvent::Wheel) {
        // Popup lists are windows of their own and keep their wheel.
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only wheel events over widgets in this window are taken over.
        if (widget && widget->window() == this)
            return FormMouseWheel(static_cast<QWheelEvent *>(event));
    }
    // Events not consumed above follow the base class's normal handling.
    return FramedDialog::eventFilter(watched, event);
}

void TFParGen::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, then the width is restored.
    FramedDialog::resizeEvent(event);
    FormResize();
}

void TFParGen::FormResize()
{
    // The width is fixed; the height follows the user.
    if (width() != FormWidth)
        resize(FormWidth, height());
}
