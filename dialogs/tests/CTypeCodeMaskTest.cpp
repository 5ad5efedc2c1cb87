#include "dialogs/CTypeCodeMask.h"

#include <gtest/gtest.h>

TEST(TypeCodeMask, MasksByFamilyAndQuestionMark)
{
    struct Case
    {
        const char* device;
        const char* code;
        int family;
        bool masked;
        const char* mask;
        const char* templ;
        const char* fixed;
    };
    const Case cases[] = {
        {"DEV", "DEVAB-CD", 0, true, "   AA-CA", "DEV__-C_", "-C"},
        // The Zu line version 2 keeps only the "-" fixed.
        {"DEV", "DEVAB-CD", 4, true, "   AA-AA", "DEV__-__", "-"},
        {"DEV", "DEV-AB", 0, true, "   -AA", "DEV-A_", "-A"},
        {"DEV", "DEV", 0, true, "   ", "DEV", ""},
        {"DEVICE", "DEV", 0, true, "      ", "DEVICE", ""},
        {"DEV", "DEVA?-1", 0, false, "", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.code);
        const CTypeCodeMask mask(c.device, c.code, c.family);
        EXPECT_EQ(mask.IsMasked(), c.masked);
        EXPECT_EQ(mask.GetMask(), c.mask);
        EXPECT_EQ(mask.GetTemplate(), c.templ);
        EXPECT_EQ(mask.GetFixedCharacters(), c.fixed);
    }
}

TEST(TypeCodeMask, RebuildsTheCodePositionByPosition)
{
    const CTypeCodeMask mask("DEV", "DEVAB-CD", 0);
    // Typed into the input positions A, B and D: the fixed "-C" stays between them.
    EXPECT_EQ(mask.Compose("ABD"), "DEVAB-CD");
    EXPECT_EQ(mask.Compose(" XYZ "), "DEVXY-CZ");
    EXPECT_EQ(mask.Compose("XY"), "DEVXY");
    EXPECT_EQ(mask.GetTypedCharacters("DEVXY-CZ"), "XYZ");
    EXPECT_EQ(mask.GetTypedCharacters("DEVX -C "), "X");
    // "D" means a digit in a Qt mask: the device name's "D" is escaped.
    EXPECT_EQ(mask.GetInputMask(), ">\\DEVNN-CN; ");

    // A fixed "A" after a "-" is no input position.
    const CTypeCodeMask fixedLetter("DEV", "DEV-AB", 0);
    EXPECT_EQ(fixedLetter.Compose("X"), "DEV-AX");

    const CTypeCodeMask unmasked("DEV", "DEV?", 0);
    EXPECT_EQ(unmasked.Compose("  DEVAB-CD "), "DEVAB-CD");

    // Characters that mean something in a Qt mask are escaped.
    const CTypeCodeMask meta("A9", "A9-X", 0);
    EXPECT_EQ(meta.GetInputMask(), ">\\A\\9-\\X; ");
}
