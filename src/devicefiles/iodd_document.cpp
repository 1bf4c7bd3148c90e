// SPDX-License-Identifier: MIT
#include "devicefiles/iodd_document.h"

#include "project/identity.h"

#include <QFile>

#include <zlib.h>

#include <charconv>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {

// Both CRC functions stop at this many bytes. ioddCrc32 caps the array it is given, and
// IODD_File_CRC reads no more than this from the file, so the two agree on a longer file. The cap
// also keeps the uInt cast in ioddCrc32 within range.
constexpr qsizetype CrcByteLimit = 10'000'000;

// ioddText writes this twice: once as the default namespace, and once as the first half of the
// xsi:schemaLocation pair, where a blank and the schema file name follow it.
const QString IoddNamespace = u"http://www.io-link.com/IODD/2010/10"_s;

// The text, one element per line, each line ended by CR LF and indented by one tab per level.
class IoddWriter
{
public:
    // line(2, text) appends two tabs, the text and CR LF, and level 0 gives no indent. The text
    // goes in unchanged, so attribute values must already be escaped through attribute().
    void line(int level, const QString &text)
    {
        m_text += QString(level, u'\t') + text + u"\r\n";
    }
    // A bare CR LF with no indent, used once between the standard variable references and the
    // project's own variables.
    void emptyLine() { m_text += u"\r\n"_s; }
    [[nodiscard]] QByteArray bytes() const { return m_text.toUtf8(); }

private:
    QString m_text;
};

// name="value" with the value escaped, preceded by a blank.
QString attribute(const char *name, const QString &value)
{
    // Only the value is escaped and the name goes in unchanged, so callers pass literal names. For
    // example, attribute("id", "a<b") gives id="a&lt;b" with a blank in front.
    return u' ' + QLatin1String(name) + u"=\"" + ioddAttributeText(value) + u'"';
}

// 24 gives bitLength="24", and a negative number keeps its minus sign.
QString attribute(const char *name, qint64 value)
{
    return attribute(name, QString::number(value));
}

// The text shows the float's own binary value to fifteen significant digits, not the digits it was
// typed with.
QString gradientText(float gradient)
{
    return ioddDecimalText(double(gradient)); // widened exactly
}

// Unit codes are positive 16-bit numbers; a hand-edited file may hold others.
bool isUnitCode(int code)
{
    return code >= 1 && code <= 65535;
}

// The Datatype of a variable or the SimpleDatatype of a record item: start and end tag on two
// lines, no content. An octet string is an empty-element tag: its type allows no content at
// all, not even the line break between the tags.
void writeValueType(IoddWriter &out, int level, const char *element, int lengthBits)
{
    QString start = u'<' + QLatin1String(element);
    switch (ioddValueType(lengthBits)) {
    case IoddValueType::Boolean:
        start += attribute("xsi:type", u"BooleanT"_s);
        break;
    case IoddValueType::OctetString:
        // fixedLength counts bytes, so 96 bits gives fixedLength="12". The return skips the
        // separate end tag written below.
        out.line(level, start + attribute("xsi:type", u"OctetStringT"_s) + attribute("fixedLength", lengthBits / 8)
                            + u"/>");
        return;
    case IoddValueType::UInteger:
    // Unusable lengths share the integer form, with the raw length as bitLength. Write_IODD_File
    // refuses them through checkIoddProject before writing.
    case IoddValueType::Unusable:
        start += attribute("xsi:type", u"UIntegerT"_s) + attribute("bitLength", lengthBits);
        break;
    }
    out.line(level, start + u'>');
    out.line(level, u"</" + QLatin1String(element) + u'>');
}

// A process data record above 16 bits takes whole bytes.
int recordBitLength(int bits)
{
    // Up to 16 bits the length stays as it is, so 12 stays 12. Above that it rounds up to a
    // multiple of 8: 17 and 20 both give 24, and 24 stays 24.
    if (bits > 16 && bits % 8 != 0)
        return (bits / 8 + 1) * 8;
    return bits;
}

// Every textId used here has a matching Text from writeTexts, which emits these same six ids, so a
// renamed id must change in both places.
void writeIdentity(IoddWriter &out)
{
    out.line(2, u"<DeviceIdentity"_s + attribute("vendorId", Identity::VendorIoLinkId)
                    + attribute("vendorName", Identity::VendorName) + attribute("deviceId", Identity::ProductNumber) + u'>');
    out.line(3, u"<VendorText textId=\"TI_VendorText\"/>"_s);
    out.line(3, u"<VendorUrl textId=\"TI_VendorUrl\"/>"_s);
    out.line(3, u"<VendorLogo"_s + attribute("name", Identity::LogoFile) + u"/>");
    out.line(3, u"<DeviceName textId=\"TI_DeviceName\"/>"_s);
    out.line(3, u"<DeviceFamily textId=\"TI_DeviceFamily\"/>"_s);
    out.line(3, u"<DeviceVariantCollection>"_s);
    out.line(4, u"<DeviceVariant"_s + attribute("productId", Identity::ProductId)
                    + attribute("deviceSymbol", Identity::SymbolFile) + attribute("deviceIcon", Identity::IconFile)
                    + u'>');
    out.line(5, u"<Name textId=\"TN_Product\"/>"_s);
    out.line(5, u"<Description textId=\"TD_Product\"/>"_s);
    out.line(4, u"</DeviceVariant>"_s);
    out.line(3, u"</DeviceVariantCollection>"_s);
    out.line(2, u"</DeviceIdentity>"_s);
}

void writeVariables(IoddWriter &out, const IoddProject &project)
{
    out.line(3, u"<VariableCollection>"_s);
    // The direct parameters and the system command are referenced as standard variables, and the
    // command reference lists just the three values of the loop.
    out.line(4, u"<StdVariableRef id=\"V_DirectParameters_1\"/>"_s);
    out.line(4, u"<StdVariableRef id=\"V_SystemCommand\">"_s);
    for (const char16_t *command : {u"129", u"130", u"131"})
        out.line(5, u"<StdSingleValueRef"_s + attribute("value", QString::fromUtf16(command)) + u"/>");
    out.line(4, u"</StdVariableRef>"_s);

    struct StdText {
        const char *id;
        int length;
        QString defaultValue;
    };
    // Each entry becomes one StdVariableRef line. The same eight ids, in this order, form the
    // M_Ident menu in writeUserInterface, so an added or removed entry must change in both places.
    const StdText texts[] = {
        {"V_VendorName", 32, Identity::VendorName},
        {"V_VendorText", 32, Identity::MakerWebAddress},
        {"V_ProductName", 32, {}},
        // A device with one variant reports its product ID here.
        {"V_ProductID", 32, Identity::ProductId},
        {"V_ProductText", 32, {}},
        {"V_HardwareRevision", 32, {}},
        {"V_FirmwareRevision", 16, {}},
        {"V_ApplicationSpecificTag", 16, u"***"_s},
    };
    for (const StdText &text : texts) {
        out.line(4, u"<StdVariableRef"_s + attribute("id", QLatin1String(text.id))
                        + attribute("fixedLengthRestriction", text.length)
                        + attribute("defaultValue", text.defaultValue) + u"/>");
    }
    // The process data variables exist only with their process data.
    if (!project.inputs.isEmpty())
        out.line(4, u"<StdVariableRef id=\"V_ProcessDataInput\"/>"_s);
    if (!project.outputs.isEmpty())
        out.line(4, u"<StdVariableRef id=\"V_ProcessDataOutput\"/>"_s);
    out.emptyLine();

    // j counts enabled variables from 0, not table rows. writeUserInterface and writeTexts rebuild
    // PAR_j, TN_par_j and TD_par_j with the same loop over project.variables, so all three loops
    // must keep this order.
    for (qsizetype j = 0; j < project.variables.size(); ++j) {
        const TVariable &variable = project.variables.at(j);
        // Two blanks before index, as the file has always had them.
        out.line(4, u"<Variable"_s + attribute("id", u"PAR_"_s + QString::number(j))
                        + attribute("accessRights", variable.Access) + u' ' + attribute("index", variable.Index)
                        + attribute("defaultValue", variable.DefaultValue) + u'>');
        // The variable's length alone picks the Datatype form. Access already holds ro, rw or wo
        // from Access_To_IODD.
        writeValueType(out, 5, "Datatype", variable.Length);
        out.line(5, u"<Name"_s + attribute("textId", u"TN_par_"_s + QString::number(j)) + u"/>");
        out.line(5, u"<Description"_s + attribute("textId", u"TD_par_"_s + QString::number(j)) + u"/>");
        out.line(4, u"</Variable>"_s);
    }
    out.line(3, u"</VariableCollection>"_s);
}

void writeProcessDataItem(IoddWriter &out, const QList<TProcessData> &items, int bits, bool input)
{
    const char *element = input ? "ProcessDataIn" : "ProcessDataOut";
    const QString textPrefix = input ? u"PDIn_"_s : u"PDOut_"_s;
    // bits is the packed sum from processDataFrom, raised to whole bytes above 16 bits. Items of 8
    // and 12 bits sum to 20, so the record says 24.
    const int bitLength = recordBitLength(bits);

    out.line(5, u'<' + QLatin1String(element) + attribute("id", input ? u"PD_IN"_s : u"PD_OUT"_s)
                    + attribute("bitLength", bitLength) + u'>');
    out.line(6, u"<Datatype"_s + attribute("xsi:type", u"RecordT"_s) + attribute("bitLength", bitLength)
                    + attribute("subindexAccessSupported", u"false"_s) + u'>');
    int bitOffset = 0; // item offsets stay as packed, without the raise to whole bytes
    for (qsizetype k = 0; k < items.size(); ++k) {
        const TProcessData &item = items.at(k);
        // Subindexes count from 1. Items of 1, 1 and 10 bits get offsets 0, 1 and 2, because
        // bitOffset grows only after each item is written.
        out.line(7, u"<RecordItem"_s + attribute("subindex", k + 1) + attribute("bitOffset", bitOffset) + u'>');
        writeValueType(out, 8, "SimpleDatatype", item.Length);
        out.line(8, u"<Name"_s + attribute("textId", u"TN_"_s + textPrefix + QString::number(k)) + u"></Name>");
        out.line(8, u"<Description"_s + attribute("textId", u"TD_"_s + textPrefix + QString::number(k)) + u"/>");
        out.line(7, u"</RecordItem>"_s);
        bitOffset += item.Length;
    }
    out.line(6, u"</Datatype>"_s);
    // writeTexts writes TN_PD_In and TN_PD_Out under the same non-empty test that guards each call
    // of this function.
    out.line(6, u"<Name"_s + attribute("textId", input ? u"TN_PD_In"_s : u"TN_PD_Out"_s) + u"/>");
    out.line(5, u"</"_s + QLatin1String(element) + u'>');
}

void writeProcessData(IoddWriter &out, const IoddProject &project)
{
    out.line(3, u"<ProcessDataCollection>"_s);
    if (project.inputs.isEmpty() && project.outputs.isEmpty()) {
        out.line(4, u"<ProcessData id=\"PD\"/>"_s);
    } else {
        out.line(4, u"<ProcessData id=\"PD\">"_s);
        if (!project.inputs.isEmpty())
            writeProcessDataItem(out, project.inputs, project.bitsIn, true);
        if (!project.outputs.isEmpty())
            writeProcessDataItem(out, project.outputs, project.bitsOut, false);
        out.line(4, u"</ProcessData>"_s);
    }
    out.line(3, u"</ProcessDataCollection>"_s);
}

void writeErrorTypes(IoddWriter &out)
{
    struct ErrorType {
        int additionalCode;
        const char *comment; // as it stands between the comment marks
    };
    // Each entry becomes one StdErrorTypeRef with code 128 and this additionalCode, followed on
    // the same line by an XML comment. The comment text is inserted without escaping, so it must
    // never hold two hyphens in a row.
    static constexpr ErrorType Types[] = {
        {0, " no detail "},
        {17, " Idx not avail. "},
        {18, " Subidx not avail. "},
        {32, " Service not avail. "},
        {35, " Access denied "},
        {48, " Para value out of range "},
        {51, " Para len overrun "},
        {52, " Para len underrun "},
        {53, " Function not avail."},
        {54, " Function temporarily not avail "},
        {64, " Para set invalid "},
        {65, " Para set inconsistent "},
        {130, " Application not ready "},
    };
    out.line(3, u"<ErrorTypeCollection>"_s);
    for (const ErrorType &type : Types) {
        out.line(4, u"<StdErrorTypeRef code=\"128\""_s + attribute("additionalCode", type.additionalCode)
                        + u"/><!--" + QLatin1String(type.comment) + u"-->");
    }
    out.line(3, u"</ErrorTypeCollection>"_s);
}

// gradient and offset of a menu entry; not for switches and octet strings.
QString scalingAttributes(int lengthBits, float gradient, int offset)
{
    // Only unsigned integers carry scaling, so switches, octet strings and unusable lengths get
    // nothing. A 16-bit value with gradient 0.5 and offset -3 gives gradient="0.5" offset="-3".
    if (ioddValueType(lengthBits) != IoddValueType::UInteger)
        return {};
    return attribute("gradient", gradientText(gradient)) + attribute("offset", offset);
}

void writeUserInterface(IoddWriter &out, const IoddProject &project)
{
    // A menu must hold at least one entry: an empty one is left out with its references.
    const bool parameterMenu = !project.variables.isEmpty();
    const bool observationMenu = !project.inputs.isEmpty() || !project.outputs.isEmpty();

    out.line(3, u"<UserInterface>"_s);
    out.line(4, u"<MenuCollection>"_s);
    out.line(5, u"<Menu id=\"M_Ident\">"_s);
    for (const char *id : {"V_VendorName", "V_VendorText", "V_ProductName", "V_ProductID", "V_ProductText",
                           "V_HardwareRevision", "V_FirmwareRevision", "V_ApplicationSpecificTag"})
        out.line(6, u"<VariableRef"_s + attribute("variableId", QLatin1String(id)) + u"/>");
    out.line(5, u"</Menu>"_s);

    if (parameterMenu) {
        out.line(5, u"<Menu id=\"M_Par\">"_s);
        // One entry per variable, using the same PAR_j ids as writeVariables.
        for (qsizetype j = 0; j < project.variables.size(); ++j) {
            const TVariable &variable = project.variables.at(j);
            QString entry = u"<VariableRef"_s + attribute("variableId", u"PAR_"_s + QString::number(j))
                + attribute("displayFormat", u"Dec"_s)
                + scalingAttributes(variable.Length, variable.Gradient, variable.Offset);
            // A 1-bit switch with UnitCode 1000 gets no unit, and neither does an integer with
            // UnitCode 0.
            if (ioddValueType(variable.Length) == IoddValueType::UInteger && isUnitCode(variable.UnitCode))
                entry += attribute("unitCode", variable.UnitCode);
            out.line(6, entry + u"/>");
        }
        out.line(5, u"</Menu>"_s);
    }

    if (observationMenu) {
        out.line(5, u"<Menu id=\"M_Observe\">"_s);
        // subindex k + 1 matches the RecordItem numbering in writeProcessDataItem, and variableId
        // picks the input or the output record.
        auto writeEntries = [&out](const QList<TProcessData> &items, const QString &variableId) {
            for (qsizetype k = 0; k < items.size(); ++k) {
                const TProcessData &item = items.at(k);
                out.line(6, u"<RecordItemRef"_s + attribute("variableId", variableId) + attribute("subindex", k + 1)
                                + attribute("displayFormat", u"Dec"_s)
                                + scalingAttributes(item.Length, item.Gradient, item.Offset) + u"/>");
            }
        };
        // An empty side writes no entries, so these references name only records whose
        // StdVariableRef writeVariables wrote.
        writeEntries(project.inputs, u"V_ProcessDataInput"_s);
        writeEntries(project.outputs, u"V_ProcessDataOutput"_s);
        out.line(5, u"</Menu>"_s);
    }
    out.line(4, u"</MenuCollection>"_s);

    // The flags that gate the Menu elements also gate these references, so no role set points to a
    // menu that was not written.
    auto writeMenuSet = [&](const char *element, bool withObservation) {
        out.line(4, u'<' + QLatin1String(element) + u'>');
        out.line(5, u"<IdentificationMenu menuId=\"M_Ident\"/>"_s);
        if (parameterMenu)
            out.line(5, u"<ParameterMenu menuId=\"M_Par\"/>"_s);
        if (withObservation && observationMenu)
            out.line(5, u"<ObservationMenu menuId=\"M_Observe\"/>"_s);
        out.line(4, u"</"_s + QLatin1String(element) + u'>');
    };
    // The observer role never lists the observation menu. The maintenance and specialist roles
    // list it when it exists.
    writeMenuSet("ObserverRoleMenuSet", false);
    writeMenuSet("MaintenanceRoleMenuSet", true);
    writeMenuSet("SpecialistRoleMenuSet", true);
    out.line(3, u"</UserInterface>"_s);
}

void writeCommunication(IoddWriter &out, const IoddProject &project)
{
    out.line(1, u"<CommNetworkProfile xsi:type=\"IOLinkCommNetworkProfileT\" iolinkRevision=\"V1.1\">"_s);
    out.line(2, u"<TransportLayers>"_s);
    // minCycleTime is the cycle time that ioddProjectFrom derives from the rate code and the two
    // bit totals.
    out.line(3, u"<PhysicalLayer"_s + attribute("minCycleTime", project.cycleTime.microseconds)
                    + attribute("sioSupported", u"true"_s) + attribute("bitrate", project.IODD_Rate_Text())
                    + attribute("mSequenceCapability", u"41"_s) + u'>');
    out.line(4, u"<Connection xsi:type=\"M12-4ConnectionT\">"_s);
    out.line(5, u"<ProductRef"_s + attribute("productId", Identity::ProductId) + u"/>");
    out.line(5, u"<Wire1 function=\"L+\"/>"_s);
    out.line(5, u"<Wire2 function=\"NC\"/>"_s);
    out.line(5, u"<Wire3 function=\"L-\"/>"_s);
    out.line(5, u"<Wire4 function=\"C/Q\"/>"_s);
    out.line(4, u"</Connection>"_s);
    out.line(3, u"</PhysicalLayer>"_s);
    out.line(2, u"</TransportLayers>"_s);
    out.line(2, u"<Test>"_s);
    out.line(3, u"<Config1 index=\"241\" testValue=\"0xFE\"/>"_s);
    out.line(3, u"<Config3 index=\"24\" "
                u"testValue=\"0x31,0x32,0x33,0x34,0x35,0x36,0x37,0x38,0x39,0x41,0x42,0x43,0x44,0x45,0x46\"/>"_s);
    out.line(2, u"</Test>"_s);
    out.line(1, u"</CommNetworkProfile>"_s);
}

void writeTexts(IoddWriter &out, const IoddProject &project)
{
    auto text = [&out](const QString &id, const QString &value) {
        out.line(3, u"<Text"_s + attribute("id", id) + attribute("value", value) + u"/>");
    };
    out.line(1, u"<ExternalTextCollection>"_s);
    out.line(2, u"<PrimaryLanguage xml:lang=\"en\">"_s);
    text(u"TI_VendorText"_s, Identity::MakerWebAddress);
    text(u"TI_VendorUrl"_s, Identity::MakerWebAddress);
    text(u"TI_DeviceName"_s, Identity::ProductId);
    text(u"TI_DeviceFamily"_s, Identity::DeviceFamily);
    text(u"TN_Product"_s, Identity::ProductId);
    text(u"TD_Product"_s, Identity::DeviceFamily);
    // j and k are the same positions used for the textIds in writeVariables and
    // writeProcessDataItem, so each Name and Description lands on the entry that names it.
    for (qsizetype j = 0; j < project.variables.size(); ++j) {
        text(u"TN_par_"_s + QString::number(j), project.variables.at(j).Name);
        text(u"TD_par_"_s + QString::number(j), project.variables.at(j).Description);
    }
    for (qsizetype k = 0; k < project.inputs.size(); ++k) {
        text(u"TN_PDIn_"_s + QString::number(k), project.inputs.at(k).Name);
        text(u"TD_PDIn_"_s + QString::number(k), project.inputs.at(k).Description);
    }
    for (qsizetype k = 0; k < project.outputs.size(); ++k) {
        text(u"TN_PDOut_"_s + QString::number(k), project.outputs.at(k).Name);
        text(u"TD_PDOut_"_s + QString::number(k), project.outputs.at(k).Description);
    }
    // Written under the same test as the record Name that refers to it.
    if (!project.inputs.isEmpty())
        text(u"TN_PD_In"_s, u"Process data input"_s);
    if (!project.outputs.isEmpty())
        text(u"TN_PD_Out"_s, u"Process data output"_s);
    out.line(2, u"</PrimaryLanguage>"_s);
    out.line(1, u"</ExternalTextCollection>"_s);
}

} // namespace

QString IODD_Base_Name(const QDate &today)
{
    // The vendor name, the product id, the date as eight digits (year, month, day) and the fixed
    // suffix, joined by hyphens. Callers add the extension.
    return Identity::VendorName + u'-' + Identity::ProductId + u'-' + today.toString(u"yyyyMMdd"_s) + u"-IODD1.1";
}

QString ioddDecimalText(double value)
{
    // Fifteen significant digits as d.dddddddddddddde±x, then laid out without exponent.
    char buffer[64];
    // Precision 14 after the point gives fifteen significant digits, as in 1.23450000000000e+02
    // for 123.45.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    if (error != std::errc())
        return u"0"_s;
    const QByteArray scientific(buffer, end - buffer);
    const qsizetype e = scientific.indexOf('e');
    if (e < 0)
        return u"0"_s; // infinities and NaN never come from a gradient cell
    // The part before e is the mantissa and the part after it is the exponent, so
    // 1.23450000000000e+02 gives 1.23450000000000 and 2.
    QByteArray mantissa = scientific.first(e);
    const int exponent = scientific.mid(e + 1).toInt();
    const bool negative = mantissa.startsWith('-');
    if (negative)
        mantissa.remove(0, 1);
    // Dropping the point and the trailing zeros leaves the significant digits: 1.23450000000000
    // becomes 12345, and 1.00000000000000 becomes 1.
    QByteArray digits = mantissa.replace(".", "");
    while (digits.size() > 1 && digits.endsWith('0'))
        digits.chop(1);
    if (digits == "0")
        return negative ? u"-0"_s : u"0"_s;

    // -exponent - 1 + digits.size() counts the decimal places the plain form needs. For 1.5e-7 the
    // exponent is -7 and the digits are 15, so 6 + 2 gives 8 places, as in 0.00000015.
    if (exponent < 0 && -exponent - 1 + digits.size() > IoddMaxDecimalDigits) {
        // Too small for its fifteen digits within the digit limit: round to the last decimal
        // place the limit allows, which leaves fewer significant digits.
        const auto [fixedEnd, fixedError] =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, IoddMaxDecimalDigits);
        if (fixedError != std::errc())
            return u"0"_s;
        // Fixed notation rounds at the limit, then trailing zeros and a trailing point are cut. A
        // negative value that rounds to nothing comes out as -0 and is returned as 0.
        QByteArray fixed(buffer, fixedEnd - buffer);
        while (fixed.endsWith('0'))
            fixed.chop(1);
        if (fixed.endsWith('.'))
            fixed.chop(1);
        return fixed == "-0" ? u"0"_s : QString::fromLatin1(fixed);
    }

    QByteArray plain;
    if (exponent < 0) {
        // -exponent - 1 zeros go between the point and the digits, so digits 15 with exponent -3
        // become 0.0015.
        plain = "0." + QByteArray(-exponent - 1, '0') + digits;
    } else if (digits.size() <= exponent + 1) {
        // All digits fall before the point and zeros fill the rest, so digits 12 with exponent 3
        // become 1200.
        plain = digits + QByteArray(exponent + 1 - digits.size(), '0');
    } else {
        // The point falls inside the digits, so 12345 with exponent 2 becomes 123.45.
        plain = digits.first(exponent + 1) + '.' + digits.sliced(exponent + 1);
    }
    return QString::fromLatin1(negative ? "-" + plain : plain);
}

QString ioddAttributeText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': escaped += u"&amp;"_s; break;
        case u'<': escaped += u"&lt;"_s; break;
        case u'>': escaped += u"&gt;"_s; break;
        case u'"': escaped += u"&quot;"_s; break;
        // A parser turns these into blanks unless they are written as references.
        case u'\t': escaped += u"&#9;"_s; break;
        case u'\n': escaped += u"&#10;"_s; break;
        case u'\r': escaped += u"&#13;"_s; break;
        default:
            // Other control characters and the two non-characters are no XML at all.
            if (c.unicode() < 0x20 || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF)
                break;
            // Everything else, the apostrophe included, is kept, since every value written here
            // stands between double quotes.
            escaped += c;
        }
    }
    return escaped;
}

// Builds the whole document in one fixed order with a fresh writer. crc enters only the Stamp
// line, so two calls with the same project and date differ only there, and ioddFileBytes relies on
// that.
QByteArray ioddText(const IoddProject &project, const QDate &releaseDate, const QString &crc)
{
    IoddWriter out;
    out.line(0, u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"_s);
    out.line(0, u"<IODevice"_s + attribute("xmlns", IoddNamespace)
                    + attribute("xmlns:xsi", u"http://www.w3.org/2001/XMLSchema-instance"_s)
                    + attribute("xsi:schemaLocation", IoddNamespace + u" IODD1.1.xsd") + u'>');
    out.line(1, u"<DocumentInfo"_s + attribute("version", u'V' + Identity::SW_Version)
                    + attribute("releaseDate", releaseDate.toString(Qt::ISODate))
                    + attribute("copyright", u"Copyright %1 %2. All rights reserved."_s.arg(
                                                 QString::number(releaseDate.year()), Identity::VendorName))
                    + u"/>");

    out.line(1, u"<ProfileHeader>"_s);
    out.line(2, u"<ProfileIdentification>IO Device Profile</ProfileIdentification>"_s);
    out.line(2, u"<ProfileRevision>1.1</ProfileRevision>"_s);
    out.line(2, u"<ProfileName>Device Profile for IO Devices</ProfileName>"_s);
    out.line(2, u"<ProfileSource>IO-Link Consortium</ProfileSource>"_s);
    out.line(2, u"<ProfileClassID>Device</ProfileClassID>"_s);
    out.line(2, u"<ISO15745Reference>"_s);
    out.line(3, u"<ISO15745Part>1</ISO15745Part>"_s);
    out.line(3, u"<ISO15745Edition>1</ISO15745Edition>"_s);
    out.line(3, u"<ProfileTechnology>IODD</ProfileTechnology>"_s);
    out.line(2, u"</ISO15745Reference>"_s);
    out.line(1, u"</ProfileHeader>"_s);

    out.line(1, u"<ProfileBody>"_s);
    writeIdentity(out);
    out.line(2, u"<DeviceFunction>"_s);
    out.line(3, u"<Features blockParameter=\"true\" dataStorage=\"true\"/>"_s);
    writeVariables(out, project);
    writeProcessData(out, project);
    writeErrorTypes(out);
    writeUserInterface(out, project);
    out.line(2, u"</DeviceFunction>"_s);
    out.line(1, u"</ProfileBody>"_s);

    writeCommunication(out, project);
    writeTexts(out, project);

    // With an empty crc the stamp reads crc="", and that is the form the first pass of
    // ioddFileBytes takes its CRC over.
    out.line(1, u"<Stamp"_s + attribute("crc", crc) + u"><Checker name=\"IODD-Checker V1.1.6\" version=\"V1.1.6.0\"/></Stamp>");
    out.line(0, u"</IODevice>"_s);
    return out.bytes();
}

quint32 ioddCrc32(const QByteArray &bytes)
{
    // The size is capped before the cast, so it cannot overflow uInt. With zero bytes, crc32
    // returns its start value 0.
    const qsizetype size = qMin(bytes.size(), CrcByteLimit);
    return quint32(crc32(0L, reinterpret_cast<const Bytef *>(bytes.constData()), uInt(size)));
}

quint32 IODD_File_CRC(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives 0, the same as an empty file, so 0 alone does not tell
    // the two apart.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return ioddCrc32(file.read(CrcByteLimit));
}

QByteArray ioddFileBytes(const IoddProject &project, const QDate &releaseDate)
{
    // The checker recomputes the CRC over the file with the stamp's value emptied again.
    const quint32 crc = ioddCrc32(ioddText(project, releaseDate, QString()));
    // The CRC goes in as unsigned decimal. Emptying the stamp again restores exactly the bytes the
    // CRC was taken over, since only the stamp differs between the passes.
    return ioddText(project, releaseDate, QString::number(crc));
}

FileResult Write_IODD_File(const QString &path, const IoddProject &project, const QDate &releaseDate)
{
    // The check comes before any file is touched, so a refused project leaves path as it was.
    if (const std::optional<QString> refused = checkIoddProject(project))
        return {false, *refused};
    return writeFileAtomically(path, ioddFileBytes(project, releaseDate));
}
