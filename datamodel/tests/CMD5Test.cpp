/*
 * Compares MD5 hex texts with known digests and checks that a list of pieces hashes like their
 * concatenation. Empty input gives 32 blanks instead of a digest.
 */
#include "datamodel/CMD5.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace
{

TEST(CMD5, RfcDigestsInLowerCaseAndBlanksForEmptyInput)
{
    // The 80-character text is longer than one 64-byte MD5 block, so it also covers the step to a
    // second block.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, digest] : cases)
        EXPECT_EQ(GetMD5(text), digest) << text;

    EXPECT_EQ(GetMD5(""), std::string(32, ' '));
    EXPECT_EQ(GetMD5(nullptr, 10), std::string(32, ' '));
    EXPECT_STREQ(CMD5("abc").GetText(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(CMD5, PiecesHashAsOneBuffer)
{
    const std::string_view pieces[] = {"mess", "", "age ", "digest"};
    EXPECT_EQ(CMD5(pieces).ToString(), GetMD5("message digest"));
    const std::string_view empty[] = {"", ""};
    EXPECT_EQ(CMD5(empty).ToString(), std::string(32, ' '));
}

} // namespace
