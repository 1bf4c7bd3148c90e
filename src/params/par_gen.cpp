// SPDX-License-Identifier: MIT
#include "params/par_gen.h"

#include "common/conversions.h"
#include "common/text_rules.h"
#include "common/xml_io.h"
#include "project/identity.h"
#include "project/project.h"


using namespace Qt::StringLiterals;

namespace {

using V = ParGenValues;

// The one table of element names and the members holding their texts; its order is the order of
// elements in a written file, and reading, writing, lookup by name and noTexts all walk it.
const std::array<ParGenElement, ParGenElementCount> Elements = {{
    {"Eth_Conn_Device_Name", &V::Eth_Conn_Device_Name},
    {"Eth_Conn_DHCP_Cable", &V::Eth_Conn_DHCP_Cable},
    {"Eth_Conn_DHCP_WiFi", &V::Eth_Conn_DHCP_WiFi},
    {"Eth_Conn_Enable_DNS", &V::Eth_Conn_Enable_DNS},
    {"Eth_Conn_Primary_DNS1", &V::Eth_Conn_Primary_DNS1},
    {"Eth_Conn_Primary_DNS2", &V::Eth_Conn_Primary_DNS2},
    {"Eth_Conn_Primary_DNS3", &V::Eth_Conn_Primary_DNS3},
    {"Eth_Conn_Primary_DNS4", &V::Eth_Conn_Primary_DNS4},
    {"Eth_Conn_Secondary_DNS1", &V::Eth_Conn_Secondary_DNS1},
    {"Eth_Conn_Secondary_DNS2", &V::Eth_Conn_Secondary_DNS2},
    {"Eth_Conn_Secondary_DNS3", &V::Eth_Conn_Secondary_DNS3},
    {"Eth_Conn_Secondary_DNS4", &V::Eth_Conn_Secondary_DNS4},
    {"IOLink_Slave_Baudrate", &V::IOLink_Slave_Baudrate},
    {"CANopen_IDDev", &V::CANopen_IDDev},
    {"CANopen_BAUDRATE", &V::CANopen_BAUDRATE},
    {"CANopen_Set_Operational", &V::CANopen_Set_Operational},
    {"CANopen_Network_Start", &V::CANopen_Network_Start},
    {"CANopen_Delay", &V::CANopen_Delay},
    {"CANopen_SDO_TimeOut", &V::CANopen_SDO_TimeOut},
    {"Ethernet_IP1", &V::Ethernet_IP1},
    {"Ethernet_IP2", &V::Ethernet_IP2},
    {"Ethernet_IP3", &V::Ethernet_IP3},
    {"Ethernet_IP4", &V::Ethernet_IP4},
    {"Ethernet_SM1", &V::Ethernet_SM1},
    {"Ethernet_SM2", &V::Ethernet_SM2},
    {"Ethernet_SM3", &V::Ethernet_SM3},
    {"Ethernet_SM4", &V::Ethernet_SM4},
    {"Ethernet_GAT1", &V::Ethernet_GAT1},
    {"Ethernet_GAT2", &V::Ethernet_GAT2},
    {"Ethernet_GAT3", &V::Ethernet_GAT3},
    {"Ethernet_GAT4", &V::Ethernet_GAT4},
    {"Ethernet_EN_GAT", &V::Ethernet_EN_GAT},
}};

// Elements whose text is a check box state.
bool isFlagElement(QString V::*member)
{
    // The six elements shown as check boxes; loadedText normalises their text and Controllo_Dati
    // reads three of them as switches.
    return member == &V::Eth_Conn_DHCP_Cable || member == &V::Eth_Conn_DHCP_WiFi
        || member == &V::Eth_Conn_Enable_DNS || member == &V::CANopen_Set_Operational
        || member == &V::CANopen_Network_Start || member == &V::Ethernet_EN_GAT;
}

// The value a control takes from an element's text, by the kind of control.
QString loadedText(QString V::*member, const QString &text)
{
    // A flag is read and written back, so any text the file holds becomes one of the texts
    // parGenFlagText gives.
    if (isFlagElement(member))
        return parGenFlagText(parGenFlag(text));
    // The rate's text selects the drop-down item at its mode code minus one, e.g. the code of
    // "COM2" gives the second item.
    if (member == &V::IOLink_Slave_Baudrate)
        return ioLinkRateItems()[size_t(Get_IOLink_Slave_Baudrate(text))];
    // The file keeps the CANopen rate as an index; canopenBaudrateIndex turns unreadable text into
    // the default index and an out-of-range one into the last.
    if (member == &V::CANopen_BAUDRATE)
        return QString::number(canopenBaudrateIndex(text));
    return text;
}

// The file's name of the element whose text member holds.
QString elementName(QString V::*member)
{
    // Linear search of the table; a member not listed gives an empty name.
    for (const ParGenElement &element : Elements) {
        if (element.member == member)
            return QString::fromLatin1(element.name);
    }
    return {};
}

// One range rule: the element's text read as an integer (-1 when unreadable) within min..max.
struct RangeRule {
    // The text member to check, also used to name the failing element.
    QString V::*member;
    int min;
    int max;
    // Number of the message reported when the rule fails.
    int message;
};

std::optional<ParGenCheckFailure> firstOutOfRange(const V &values, std::initializer_list<RangeRule> rules)
{
    for (const RangeRule &rule : rules) {
        // Unreadable text becomes -1, which lies below every minimum used here (0 or 1), so it
        // always fails its rule.
        const int number = intFromText(values.*rule.member, -1);
        // The first failing rule in list order is reported; later rules are not checked.
        if (number < rule.min || number > rule.max)
            return ParGenCheckFailure{rule.message, elementName(rule.member), rule.member};
    }
    return std::nullopt;
}

} // namespace

const std::array<ParGenElement, ParGenElementCount> &parGenElements()
{
    return Elements;
}

const QString *ParGenValues::text(const QString &name) const
{
    // The name must match exactly, letter case included; an unknown name gives nullptr.
    for (const ParGenElement &element : Elements) {
        if (name == QLatin1String(element.name))
            return &(this->*element.member);
    }
    return nullptr;
}

QString *ParGenValues::text(const QString &name)
{
    // Reuses the const search; casting the constness away is sound because this overload runs only
    // on a non-const object.
    return const_cast<QString *>(std::as_const(*this).text(name));
}

const std::array<QString, IOLinkRates.size()> &ioLinkRateItems()
{
    // Built once on first use; initialisation of a function-local static is thread-safe in C++11
    // and later.
    static const std::array<QString, IOLinkRates.size()> items = [] {
        std::array<QString, IOLinkRates.size()> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = IOLinkRates[i].text.toString();
        return texts;
    }();
    return items;
}

const std::array<QString, CanopenBaudratesKbit.size()> &canopenBaudrateItems()
{
    static const std::array<QString, CanopenBaudratesKbit.size()> items = [] {
        std::array<QString, CanopenBaudratesKbit.size()> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = QString::number(CanopenBaudratesKbit[i]) + u'K';
        return texts;
    }();
    return items;
}

int Get_IOLink_Slave_Baudrate(const QString &rateText)
{
    return COM_Mode_Code(rateText) - 1; // the drop-down lists COM1, COM2, COM3 in code order
}

int canopenBaudrateIndex(const QString &indexText)
{
    constexpr int DefaultIndex = 5; // 250 kbit/s
    constexpr int LastIndex = int(CanopenBaudratesKbit.size()) - 1;
    // Unreadable text takes the default index 5; any readable index below 0 or beyond the list,
    // such as -2 or 99, takes the last index, while "3" stays 3.
    const int index = intFromText(indexText, DefaultIndex);
    return (index < 0 || index > LastIndex) ? LastIndex : index;
}

std::uint32_t canopenBitRate(const QString &indexText)
{
    // Unlike canopenBaudrateIndex, unreadable text here also takes the last entry rather than the
    // default.
    const std::optional<int> index = readInt(indexText);
    const bool listed = index && *index >= 0 && *index < int(CanopenBaudratesKbit.size());
    // The table is in kbit/s, so an entry of 250 gives 250000 bit/s.
    return std::uint32_t(listed ? CanopenBaudratesKbit[std::size_t(*index)] : CanopenBaudratesKbit.back()) * 1000;
}

ParGenValues ParGenValues::noTexts()
{
    ParGenValues values;
    // Every member listed in the table is cleared, whatever default a constructed ParGenValues
    // gives it.
    for (const ParGenElement &element : Elements)
        (values.*element.member).clear();
    return values;
}

namespace {

ParGenReadResult readParGenDocument(const QByteArray &bytes, const QString &label)
{
    pugi::xml_document document;
    // The XML is parsed first; when it cannot be read or parsed, the result returns with its
    // default data and the failure status.
    ParGenReadResult result(readXmlBytes(bytes, label, document));
    if (result.status != ReadStatus::Loaded)
        return result;
    const pugi::xml_node root = rootOf(document);
    for (const ParGenElement &element : Elements) {
        const pugi::xml_node node = root.child(element.name);
        // A missing element leaves both the stored and the loaded value at their defaults.
        if (!node)
            continue; // the default stays
        const QString text = elementText(node);
        // stored keeps the file's own text while values gets the form a control shows: a CANopen
        // rate of "99" stays "99" in stored but becomes the last index in values.
        result.data.stored.*element.member = text;
        result.data.values.*element.member = loadedText(element.member, text);
    }
    return result;
}

} // namespace

ParGenReadResult readParGen(const QByteArray &bytes)
{
    // The parGen file name labels any problem text, as no path is known here.
    return readParGenDocument(bytes, ParGenFileName.toString());
}

ParGenReadResult readParGenFile(const QString &path)
{
    return readFileThen<ParGenReadResult>(path, readParGenDocument);
}

QByteArray writeParGen(const ParGenValues &values)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("Par_Gen");
    // The comment is appended to the document after the root element, so it follows the root at
    // the top level of the file.
    document.append_child(pugi::node_comment).set_value(Identity::FileVersionComment.constData());
    // Every element of the table is written in table order, empty texts included.
    for (const ParGenElement &element : Elements)
        addTextElement(root, element.name, values.*element.member);
    return xmlBytes(document);
}

FileResult writeParGenFile(const QString &path, const ParGenValues &values)
{
    // The file is written through writeFileAtomically with the bytes built by writeParGen.
    return writeFileAtomically(path, writeParGen(values));
}

std::optional<ParGenCheckFailure> Controllo_Dati(const ParGenValues &values)
{
    // The DNS addresses are checked only while DNS is enabled; primary bytes come before secondary
    // ones.
    if (parGenFlag(values.Eth_Conn_Enable_DNS)) {
        if (auto failure = firstOutOfRange(values, {
                {&V::Eth_Conn_Primary_DNS1, 0, 255, 1405},
                {&V::Eth_Conn_Primary_DNS2, 0, 255, 1406},
                {&V::Eth_Conn_Primary_DNS3, 0, 255, 1407},
                {&V::Eth_Conn_Primary_DNS4, 0, 255, 1408},
                {&V::Eth_Conn_Secondary_DNS1, 0, 255, 1409},
                {&V::Eth_Conn_Secondary_DNS2, 0, 255, 1410},
                {&V::Eth_Conn_Secondary_DNS3, 0, 255, 1411},
                {&V::Eth_Conn_Secondary_DNS4, 0, 255, 1412},
            }))
            return failure;
    }
    // The device node number must lie in 1 to 127 whatever the flags say.
    if (auto failure = firstOutOfRange(values, {{&V::CANopen_IDDev, 1, 127, 1124}}))
        return failure;
    if (parGenFlag(values.CANopen_Network_Start)) {
        // The delay is checked only when the network start flag is set.
        if (auto failure = firstOutOfRange(values, {{&V::CANopen_Delay, 0, 255, 1125}}))
            return failure;
    }
    // SDO timeout (0 to 100000), then the address and mask bytes in order, are always checked.
    if (auto failure = firstOutOfRange(values, {
            {&V::CANopen_SDO_TimeOut, 0, 100000, 1126},
            {&V::Ethernet_IP1, 0, 255, 1134},
            {&V::Ethernet_IP2, 0, 255, 1135},
            {&V::Ethernet_IP3, 0, 255, 1136},
            {&V::Ethernet_IP4, 0, 255, 1137},
            {&V::Ethernet_SM1, 0, 255, 1138},
            {&V::Ethernet_SM2, 0, 255, 1139},
            {&V::Ethernet_SM3, 0, 255, 1140},
            {&V::Ethernet_SM4, 0, 255, 1141},
        }))
        return failure;
    if (parGenFlag(values.Ethernet_EN_GAT)) {
        // The gateway bytes count only while the gateway is enabled.
        if (auto failure = firstOutOfRange(values, {
                {&V::Ethernet_GAT1, 0, 255, 1142},
                {&V::Ethernet_GAT2, 0, 255, 1143},
                {&V::Ethernet_GAT3, 0, 255, 1144},
                {&V::Ethernet_GAT4, 0, 255, 1145},
            }))
            return failure;
    }
    // Every applicable rule passed.
    return std::nullopt;
}
