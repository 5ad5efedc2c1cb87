#pragma once

// The mask of the direct type code input: the device name and the characters a family keeps
// fixed are shown and cannot be typed over, every other position of the type code is an input
// position. The new type code is rebuilt position by position from what was typed into the input
// positions, so fixed characters stay where they stand.

#include <string>
#include <string_view>
#include <vector>

class CTypeCodeMask
{
public:
    // A type code holding "?" runs without a mask. `family` is the model's family (4: the Zu line
    // version 2 keeps only "-" fixed).
    CTypeCodeMask(std::string_view device, std::string_view typeCode, int family);

    bool IsMasked() const { return m_bMasked; }
    // One character per position: ' ' for the device name, 'A' for an input position, the
    // character itself where it is fixed.
    const std::string& GetMask() const { return m_Mask; }
    // The device name, the fixed characters and '_' at the input positions.
    const std::string& GetTemplate() const { return m_Template; }
    // The fixed characters of the suffix in their order.
    const std::string& GetFixedCharacters() const { return m_FixedCharacters; }
    // The suffix after the device name; empty when the type code is not longer than the name.
    const std::string& GetSuffix() const { return m_Suffix; }

    // The input mask of a Qt line edit for this mask: upper case, the device name and the fixed
    // characters as literals, a letter or digit at each input position (blank: ' ').
    std::string GetInputMask() const;
    // The characters typed into the input positions of a shown text (the positions of the mask),
    // blanks left out.
    std::string GetTypedCharacters(std::string_view shownText) const;

    // The new type code from the typed characters: the device name, then per position of the
    // suffix its fixed character or the next typed one; typed characters beyond the mask follow.
    // Without a mask the trimmed text itself.
    std::string Compose(std::string_view typed) const;

private:
    bool m_bMasked = true;
    std::string m_Device;
    std::string m_Suffix;
    std::string m_Mask;
    std::string m_Template;
    std::string m_FixedCharacters;
    // Whether each position is an input position (a fixed "A" looks like one in the mask).
    std::vector<bool> m_Input;
};
