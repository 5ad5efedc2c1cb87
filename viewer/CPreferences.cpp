/*
 * Holds the viewer's preferences, reads them from the registry hive on construction and writes
 * them back in one commit. Numbers and Switches are tables that pair a value name with a pointer
 * to a member; Load and Save both run through them, so a new entry is read and written without
 * further code. Load checks the ranges of the numbers it takes from Numbers, while Save writes the
 * members as they stand. The display factors are not stored: they only scale the pixel sizes and
 * are kept at 1.0 or more.
 */
#include "viewer/CPreferences.h"

#include "datamodel/TextConversion.h"
#include "platform/Log.h"
#include "platform/RegistryHive.h"
#include "viewer/LittleEndian.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{

constexpr std::size_t FACE_UNITS = 32;
constexpr int FONT_HEIGHT_LIMIT = 200;

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string JoinLines(const std::vector<std::string>& strings)
{
    std::string text;
    for (const std::string& line : strings)
    {
        // The test is on the text so far, not on the position, so empty strings at the start leave
        // no blank lines.
        if (!text.empty())
            text += '\n';
        text += line;
    }
    return text;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    // The added newline closes the last line, which would otherwise be lost. Carriage returns are
    // dropped, so "a\r\n\r\nb" gives "a" and "b".
    for (const char c : text + "\n")
    {
        if (c == '\r')
            continue;
        if (c != '\n')
        {
            line += c;
            continue;
        }
        // An empty string would end the multi-string early.
        if (!line.empty())
            lines.push_back(line);
        line.clear();
    }
    return lines;
}

std::string MarginName(int index)
{
    return "PRINT_OFFSET_" + std::to_string(index);
}

} // namespace

CPreferences::CPreferences()
{
    Load();
}

// Lays the font out as 92 bytes: five 32-bit numbers (20), eight single bytes (8) and 32 UTF-16
// units (64). DecodeFont reads by fixed offsets, so the order in both must change together.
std::vector<std::uint8_t> CPreferences::EncodeFont(const dt_log_font& font)
{
    std::string bytes;
    for (const std::int32_t number :
         {font.height, font.width, font.escapement, font.orientation, font.weight})
        LittleEndian::AppendUInt32(bytes, static_cast<std::uint32_t>(number));
    for (const std::uint8_t byte : {font.italic, font.underline, font.strikeOut, font.charSet,
                                    font.outPrecision, font.clipPrecision, font.quality, font.pitchAndFamily})
        bytes += static_cast<char>(byte);
    std::u16string face = Utf8ToWide(font.faceName);
    // Cutting to 31 units before padding to 32 leaves room for a terminator: a name of 40 units
    // keeps its first 31.
    face.resize(std::min(face.size(), FACE_UNITS - 1));
    face.resize(FACE_UNITS, u'\0');
    for (const char16_t unit : face)
        LittleEndian::AppendUInt16(bytes, static_cast<std::uint16_t>(unit));
    return {bytes.begin(), bytes.end()};
}

bool CPreferences::DecodeFont(const std::vector<std::uint8_t>& bytes, dt_log_font& font)
{
    if (bytes.size() != LOGFONT_SIZE)
        return false;
    const unsigned char* data = bytes.data();
    auto number = [data](std::size_t offset) { return LittleEndian::Int32At(data + offset); };
    // Decoded into a local, so that the caller's font keeps its value when the bytes are refused.
    dt_log_font decoded;
    decoded.height = number(0);
    decoded.width = number(4);
    decoded.escapement = number(8);
    decoded.orientation = number(12);
    decoded.weight = number(16);
    decoded.italic = data[20];
    decoded.underline = data[21];
    decoded.strikeOut = data[22];
    decoded.charSet = data[23];
    decoded.outPrecision = data[24];
    decoded.clipPrecision = data[25];
    decoded.quality = data[26];
    decoded.pitchAndFamily = data[27];
    // The face ends at its terminator, or after its 32 units when it has none.
    std::u16string face;
    for (std::size_t i = 0; i < FACE_UNITS; ++i)
    {
        // The name begins after 20 + 8 = 28 bytes and takes two bytes a unit, so the last unit, i
        // = 31, lies at offset 90.
        const auto unit = static_cast<char16_t>(LittleEndian::UInt16At(data + 28 + 2 * i));
        if (unit == u'\0')
            break;
        face += unit;
    }
    decoded.faceName = WideToUtf8(face);
    // Both signs are allowed because a negative height in a LOGFONT means the character height
    // instead of the cell height.
    if (decoded.height == 0 || decoded.height < -FONT_HEIGHT_LIMIT || decoded.height > FONT_HEIGHT_LIMIT ||
        decoded.faceName.empty())
        return false;
    font = decoded;
    return true;
}

// The fallback at the end of an entry replaces a stored number outside the entry's range; a
// missing value leaves the member as it is. The last two entries accept every 32-bit number.
std::vector<CPreferences::dt_number> CPreferences::Numbers()
{
    // Sizes and margins come from spin boxes with these ranges, the modes are combo box indexes.
    std::vector<dt_number> numbers = {
        {"DISP_CHANNEL_WIDTH", &CPreferences::m_ChannelWidth, 1, 32000, DEFAULT_CHANNEL_WIDTH},
        {"DISP_ANA_HEIGHT", &CPreferences::m_AnalogHeight, 1, 32000, DEFAULT_ANALOG_HEIGHT},
        {"SN_LOAD", &CPreferences::m_LoadMode, SN_NEVER, SN_ASK, SN_AUTOMATIC},
        {"SN_WRITE", &CPreferences::m_SaveMode, SN_NEVER, SN_ASK, SN_AUTOMATIC},
        {"PRINT_ANA_HEIGHT", &CPreferences::m_PrintAnalogHeight, 1, 300, DEFAULT_PRINT_ANALOG_HEIGHT},
        {"AA_ENABLED", &CPreferences::m_AutomaticDisplay, INT32_MIN, INT32_MAX, 0},
        {"DisplayAnsiDeviceNumbers", &CPreferences::m_AnsiDeviceNumbers, INT32_MIN, INT32_MAX, 0},
    };
    return numbers;
}

std::vector<CPreferences::dt_switch> CPreferences::Switches()
{
    return {{"MAX_X_AXIS", &CPreferences::m_AdjustXAxis},
            {"TOOL_TIPS", &CPreferences::m_MeasuredValues},
            {"SHOW_RULER", &CPreferences::m_TimeAxis},
            {"OVERWRITE_SN", &CPreferences::m_AskBeforeOverwrite}};
}

void CPreferences::Load()
{
    const CRegistryTree tree = CRegistryHive::Machine().Read();
    // A value stored with another type is treated as missing.
    auto value = [&tree](const std::string& name, RegistryType type) -> const dt_registry_value*
    {
        const dt_registry_value* found = tree.FindValue(KEY, name);
        return found != nullptr && found->type == type ? found : nullptr;
    };
    for (const dt_switch& entry : Switches())
        if (const dt_registry_value* stored = value(entry.name, RegistryType::dword))
            this->*entry.member = stored->number != 0 ? 1 : 0;
    for (const dt_number& entry : Numbers())
    {
        if (const dt_registry_value* stored = value(entry.name, RegistryType::dword))
        {
            // Read as signed, a stored 0xFFFFFFFF is -1 and falls below a minimum of 1, so the
            // fallback is taken. Likewise a DISP_CHANNEL_WIDTH of 40000 exceeds 32000 and ends as
            // DEFAULT_CHANNEL_WIDTH.
            const auto number = static_cast<std::int32_t>(stored->number);
            this->*entry.member =
                number >= entry.minimum && number <= entry.maximum ? number : entry.fallback;
        }
    }
    // The sheet raises a lower height to 28 pixels.
    m_AnalogHeight = std::max(m_AnalogHeight, MINIMUM_ANALOG_HEIGHT);
    // A margin outside 0 to 100 takes the default of its own index; a missing one keeps its
    // current value.
    for (int i = 0; i < 4; ++i)
    {
        if (const dt_registry_value* stored = value(MarginName(i), RegistryType::dword))
        {
            const auto number = static_cast<std::int32_t>(stored->number);
            m_PrintMargins[static_cast<std::size_t>(i)] =
                number >= 0 && number <= 100 ? number : DEFAULT_PRINT_MARGINS[i];
        }
    }
    const std::pair<const char*, dt_log_font*> fonts[] = {
        {"DISPLAY_FONT", &m_DisplayFont}, {"PRINT_HEAD_FONT", &m_HeadFont}, {"PRINT_FOOT_FONT", &m_FootFont}};
    for (const auto& [name, font] : fonts)
    {
        // Only a value that exists and cannot be decoded is logged; whether missing or refused,
        // the font stays as it was.
        const dt_registry_value* stored = value(name, RegistryType::binary);
        if (stored != nullptr && !DecodeFont(stored->bytes, *font))
        {
            LOG_WARNING << "the stored font " << name << " is not used";
        }
    }
    if (const dt_registry_value* stored = value("FILTER_EXTENSION", RegistryType::string);
        stored != nullptr && !stored->text.empty())
        m_FilterExtension = Lower(stored->text);
    // Unlike the values above, a missing filter set or filter list is reset, to 0 or an empty
    // text, instead of keeping the member.
    const dt_registry_value* set = value("AA_FILTER_SET", RegistryType::dword);
    m_FilterSet = set != nullptr ? static_cast<std::int32_t>(set->number) : 0;
    const std::pair<const char*, std::string*> filters[] = {
        {"AA_FILTER_DEF_ANALOG", &m_DefaultAnalogFilter},
        {"AA_FILTER_DEF_DIGITAL", &m_DefaultDigitalFilter},
        {"AA_FILTER_USR_ANALOG", &m_UserAnalogFilter},
        {"AA_FILTER_USR_DIGITAL", &m_UserDigitalFilter}};
    for (const auto& [name, text] : filters)
    {
        const dt_registry_value* stored = value(name, RegistryType::multi_string);
        *text = stored != nullptr ? JoinLines(stored->strings) : std::string();
    }
}

// Collects the changes first and commits once, so there is a single result for the whole set.
bool CPreferences::Save() const
{
    CRegistryChanges changes;
    changes.CreateKey(KEY);
    for (const dt_switch& entry : Switches())
        changes.SetDword(KEY, entry.name, this->*entry.member != 0 ? 1 : 0);
    for (const dt_number& entry : Numbers())
        changes.SetDword(KEY, entry.name, static_cast<std::uint32_t>(this->*entry.member));
    for (int i = 0; i < 4; ++i)
        changes.SetDword(KEY, MarginName(i),
                         static_cast<std::uint32_t>(m_PrintMargins[static_cast<std::size_t>(i)]));
    changes.SetDword(KEY, "AA_FILTER_SET", static_cast<std::uint32_t>(m_FilterSet));
    changes.SetBinary(KEY, "DISPLAY_FONT", EncodeFont(m_DisplayFont));
    changes.SetBinary(KEY, "PRINT_HEAD_FONT", EncodeFont(m_HeadFont));
    changes.SetBinary(KEY, "PRINT_FOOT_FONT", EncodeFont(m_FootFont));
    changes.SetString(KEY, "FILTER_EXTENSION", m_FilterExtension);
    changes.SetMultiString(KEY, "AA_FILTER_DEF_ANALOG", SplitLines(m_DefaultAnalogFilter));
    changes.SetMultiString(KEY, "AA_FILTER_DEF_DIGITAL", SplitLines(m_DefaultDigitalFilter));
    changes.SetMultiString(KEY, "AA_FILTER_USR_ANALOG", SplitLines(m_UserAnalogFilter));
    changes.SetMultiString(KEY, "AA_FILTER_USR_DIGITAL", SplitLines(m_UserDigitalFilter));
    std::string error;
    if (!CRegistryHive::Machine().Commit(changes, &error))
    {
        LOG_WARNING << "the preferences were not saved: " << error;
        return false;
    }
    return true;
}

int CPreferences::GetChannelWidthPixels() const
{
    double horizontal = 1.0, vertical = 1.0;
    GetDisplayFactors(horizontal, vertical);
    // The cast drops the fraction: a width of 101 at a factor of 1.5 is 151.5 and gives 151
    // pixels.
    return static_cast<int>(m_ChannelWidth * horizontal);
}

int CPreferences::GetAnalogHeightPixels() const
{
    double horizontal = 1.0, vertical = 1.0;
    GetDisplayFactors(horizontal, vertical);
    return static_cast<int>(m_AnalogHeight * vertical);
}

void CPreferences::GetDisplayFactors(double& horizontal, double& vertical) const
{
    // The negated comparison also catches NaN, for which >= is false. One bad factor resets both.
    // Assigning in a const method requires the factors to be mutable.
    if (!(m_HorizontalFactor >= 1.0) || !(m_VerticalFactor >= 1.0))
        m_HorizontalFactor = m_VerticalFactor = 1.0;
    horizontal = m_HorizontalFactor;
    vertical = m_VerticalFactor;
}

void CPreferences::SetDisplayFactors(double horizontal, double vertical)
{
    m_HorizontalFactor = horizontal;
    m_VerticalFactor = vertical;
    if (!(horizontal >= 1.0) || !(vertical >= 1.0))
        m_HorizontalFactor = m_VerticalFactor = 1.0;
}

void CPreferences::MultiplyDisplayFactors(double horizontal, double vertical)
{
    SetDisplayFactors(m_HorizontalFactor * horizontal, m_VerticalFactor * vertical);
}

void CPreferences::ResetDisplayFactors()
{
    m_HorizontalFactor = m_VerticalFactor = 1.0;
}

// An index outside 0 to 3 reads as 0 here and is ignored by SetPrintMargin.
int CPreferences::GetPrintMargin(int index) const
{
    return index >= 0 && index < 4 ? m_PrintMargins[static_cast<std::size_t>(index)] : 0;
}

// Takes the margin unchecked; the range of 0 to 100 is applied when Load reads it back.
void CPreferences::SetPrintMargin(int index, int millimetres)
{
    if (index >= 0 && index < 4)
        m_PrintMargins[static_cast<std::size_t>(index)] = millimetres;
}
