// Secret texts leave no copy of their bytes in the buffers they give up.
#include "platform/CSecretText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

// Long enough to live on the heap, so the buffer outlives the text's clearing.
const std::string LONG_SECRET = "correct horse battery staple, twice over";

bool AllZero(const char* bytes, std::size_t count)
{
    return std::all_of(bytes, bytes + count, [](char c) { return c == '\0'; });
}

} // namespace

TEST(SecretText, ClearingOverwritesTheBufferItKeeps)
{
    for (const std::string& secret : {LONG_SECRET, std::string("short")})
    {
        SCOPED_TRACE(secret);
        CSecretText text(secret);
        const char* buffer = text.View().data();
        const std::size_t size = text.size();
        text.Clear();
        EXPECT_TRUE(text.empty());
        // Clear keeps the buffer allocated, so the bytes it held can still be read here.
        EXPECT_EQ(text.View().data(), buffer);
        EXPECT_TRUE(AllZero(buffer, size));
    }
}

TEST(SecretText, ReplacingAndTakingOverWipeTheOldBytes)
{
    CSecretText text(LONG_SECRET);
    const char* buffer = text.View().data();
    text.Assign("x");
    EXPECT_EQ(text.View(), "x");
    // The new text fits the old buffer: the rest of it is zero, not the old password.
    ASSERT_EQ(text.View().data(), buffer);
    EXPECT_TRUE(AllZero(buffer + 1, LONG_SECRET.size() - 1));

    std::string source = LONG_SECRET;
    const char* sourceBuffer = source.data();
    const CSecretText taken(std::move(source));
    EXPECT_EQ(taken.View(), LONG_SECRET);
    EXPECT_TRUE(source.empty());
    EXPECT_EQ(source.data(), sourceBuffer);
    EXPECT_TRUE(AllZero(sourceBuffer, LONG_SECRET.size()));
}

TEST(SecretText, MovingLeavesNoCopyInTheSource)
{
    for (const std::string& secret : {LONG_SECRET, std::string("short")})
    {
        SCOPED_TRACE(secret);
        CSecretText source(secret);
        CSecretText target(std::move(source));
        EXPECT_EQ(target.View(), secret);
        EXPECT_TRUE(source.empty());
        EXPECT_TRUE(AllZero(source.View().data(), std::min<std::size_t>(secret.size(), 15)));

        CSecretText other("previous text of the target, long enough for the heap");
        other = std::move(target);
        EXPECT_EQ(other.View(), secret);
        EXPECT_TRUE(target.empty());
        CSecretText copy;
        copy = other;
        EXPECT_EQ(copy, other);
    }
}
