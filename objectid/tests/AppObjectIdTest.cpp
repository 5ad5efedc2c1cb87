#include "objectid/AppObjectId.h"
#include "objectid/Ostrel.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <memory>
#include <string>

namespace
{

struct HashCase
{
    std::string text;
    std::int32_t id;
};

TEST(AppObjectId, KnownValues)
{
    const HashCase cases[] = {
        {"", 0},
        {"a", -468864544},
        {"abc", -1600925533},
        // Step 3 ends in 0xFFFFFFFF: -1 is never an id.
        {"&7$r#", -2},
        // Bytes above 0x7F count as 128..255; "\xC3\xA4" is a UTF-8 umlaut.
        {"\xC3\xA4",
         static_cast<std::int32_t>(((((0xC3u << 7) * 1000003u) ^ 0xC3u) * 1000003u ^ 0xA4u) ^ 2u)},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Ostrel::CalculateAppObjectIdHash(c.text), c.id) << c.text;
        EXPECT_EQ(CalculateAppObjectId(c.text.c_str()), c.id) << c.text;
    }
}

struct LibraryCloser
{
    void operator()(void* handle) const { dlclose(handle); }
};

TEST(OstrelLibrary, LoadsByFullPathAndAnswersItsThreeEntryPoints)
{
    std::unique_ptr<void, LibraryCloser> library(dlopen(OSTREL_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL));
    ASSERT_NE(library, nullptr) << dlerror();

    using HashFn = std::int32_t (*)(const char*);
    using VersionFn = std::int32_t (*)();
    using InfoFn = const char* (*)();
    auto hash = reinterpret_cast<HashFn>(dlsym(library.get(), "CalculateAppObjectId"));
    auto ver = reinterpret_cast<VersionFn>(dlsym(library.get(), "version"));
    auto info = reinterpret_cast<InfoFn>(dlsym(library.get(), "build_info"));
    ASSERT_NE(hash, nullptr);
    ASSERT_NE(ver, nullptr);
    ASSERT_NE(info, nullptr);

    EXPECT_EQ(hash("abc"), -1600925533);
    EXPECT_EQ(hash(""), 0);
    EXPECT_EQ(ver(), 1);
    EXPECT_STREQ(info(), "todo add infos");
    // The hash of the library and the one the device model links are the same code.
    EXPECT_EQ(Ostrel::CalculateAppObjectIdHash("/Device/Protection/I>"), hash("/Device/Protection/I>"));
}

} // namespace
