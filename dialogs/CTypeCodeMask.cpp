/*
 * Takes a type code apart into one entry per position and puts a new code together from those
 * entries. The constructor fills the mask, the template and the input flags in step, so one index
 * means the same position in the three; the other functions only read them. Without a mask these
 * stay empty and Compose hands the trimmed text through.
 */
#include "dialogs/CTypeCodeMask.h"

namespace
{

constexpr char DEVICE_POSITION = ' ';
constexpr char INPUT_POSITION = 'A';

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace

CTypeCodeMask::CTypeCodeMask(std::string_view device, std::string_view typeCode, int family)
    : m_Device(device)
{
    // Lengths alone are compared: the caller passes a code that begins with the device name.
    if (typeCode.size() > device.size())
        m_Suffix = typeCode.substr(device.size());
    m_bMasked = typeCode.find('?') == std::string_view::npos;
    if (!m_bMasked)
        return;
    m_Mask.assign(device.size(), DEVICE_POSITION);
    m_Input.assign(device.size(), false);
    m_Template = m_Device;
    for (std::size_t i = 0; i < m_Suffix.size(); ++i)
    {
        const char c = m_Suffix[i];
        // Outside family 4 the character after a '-' is fixed too: the suffix "-AB-C" gives the
        // mask "-AA-C" and the template "-A_-C"; in family 4 the template is "-__-_".
        const bool fixed = c == '-' || (family != 4 && i > 0 && m_Suffix[i - 1] == '-');
        m_Input.push_back(!fixed);
        if (fixed)
        {
            m_Mask += c;
            m_Template += c;
            m_FixedCharacters += c;
        }
        else
        {
            m_Mask += INPUT_POSITION;
            m_Template += '_';
        }
    }
}

std::string CTypeCodeMask::GetInputMask() const
{
    std::string mask = ">";
    auto literal = [&mask](char c)
    {
        // Every character that means something in a Qt mask is escaped.
        static constexpr std::string_view META = "AaNnXx90Dd#HhBb><!;[]{}\\";
        if (META.find(c) != std::string_view::npos)
            mask += '\\';
        mask += c;
    };
    for (std::size_t i = 0; i < m_Mask.size(); ++i)
    {
        if (i < m_Device.size())
            literal(m_Device[i]);
        else if (m_Input[i])
            mask += 'N';
        else
            literal(m_Mask[i]);
    }
    // The blank of empty input positions.
    return mask + "; ";
}

std::string CTypeCodeMask::GetTypedCharacters(std::string_view shownText) const
{
    std::string typed;
    for (std::size_t i = m_Device.size(); i < m_Mask.size() && i < shownText.size(); ++i)
        if (m_Input[i] && shownText[i] != ' ')
            typed += shownText[i];
    return typed;
}

std::string CTypeCodeMask::Compose(std::string_view typed) const
{
    typed = Trim(typed);
    if (!m_bMasked)
        return std::string(typed);
    std::string code = m_Device;
    std::size_t next = 0;
    // Stops when the typed characters run out, so later fixed ones are not added: device "X1" with
    // suffix "-AB-C" makes "X1-AZ" of "Z" and "X1-AZ-CQ" of "ZQ".
    for (std::size_t i = m_Device.size(); i < m_Mask.size() && next < typed.size(); ++i)
        code += m_Input[i] ? typed[next++] : m_Mask[i];
    code.append(typed.substr(next));
    return code;
}
