/*
 * Loads the built plug-in with dlopen and exercises its create and free functions, once with a
 * sample recording and once with arguments that must fail. The fixture looks both functions up
 * before each test and closes the library afterwards, so a reader has to go back through m_Free
 * within the test, while the library's code is still mapped.
 */
#include "datamodel/TextConversion.h"
#include "recorder_reader/DisturbanceDataReader.h"
#include "recorder_reader/ReaderExports.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

namespace
{

// The plug-in as a host sees it: loaded by its full path, reached through its two exports only.
class TrevalinExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the library's undefined functions at once, so a missing one fails here
        // and not at its first call.
        m_Library = ::dlopen(TREVALIN_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_Library, nullptr) << ::dlerror();
        m_Create = reinterpret_cast<CreateDisturbanceDataReaderInstanceFunction>(
            ::dlsym(m_Library, CREATE_READER_EXPORT));
        m_Free = reinterpret_cast<FreeDisturbanceDataReaderInstanceFunction>(
            ::dlsym(m_Library, FREE_READER_EXPORT));
        ASSERT_NE(m_Create, nullptr);
        ASSERT_NE(m_Free, nullptr);
    }
    void TearDown() override
    {
        // TearDown runs even after a failed assertion in SetUp, when the handle may still be null.
        if (m_Library != nullptr)
            ::dlclose(m_Library);
    }

    void* m_Library = nullptr;
    CreateDisturbanceDataReaderInstanceFunction m_Create = nullptr;
    FreeDisturbanceDataReaderInstanceFunction m_Free = nullptr;
};

TEST_F(TrevalinExportTest, OpensTheSampleRecording)
{
    const std::u16string path =
        Utf8ToWide(std::string(KESTRION_SOURCE_DIR) +
                   "/samples/recordings/KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr");
    DisturbanceDataReader* reader = nullptr;
    ASSERT_TRUE(m_Create(&reader, path.c_str(), "ENG", u"-companyName:\"Vok\" -productFamily:\"Kestrion\""));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetAnalogChannelCount(), 5);
    EXPECT_EQ(reader->GetDigitalChannelCount(), 8);
    EXPECT_EQ(reader->GetLogicalChannelCount(), 1);
    EXPECT_EQ(reader->GetSampleCount(), 410u);
    EXPECT_STREQ(reader->GetAnalogChannel(0)->GetMetadata()->GetName(), "Measurement . Current IL1");
    // The channel must point back to the very object that the create function handed out.
    EXPECT_EQ(reader->GetAnalogChannel(0)->GetReader(), reader);
    EXPECT_STREQ(reader->GetMetadataReader()->GetInfoLine(1), "");
    m_Free(reader);
}

TEST_F(TrevalinExportTest, FailuresLeaveTheOutArgument)
{
    // Never dereferenced, only compared: a value other than null reveals a create function that
    // clears the argument on failure.
    DisturbanceDataReader* const untouched = reinterpret_cast<DisturbanceDataReader*>(0x1234);
    DisturbanceDataReader* reader = untouched;
    EXPECT_FALSE(m_Create(&reader, u"/nonexistent/record.KsnDr", "ENG", nullptr));
    EXPECT_EQ(reader, untouched);
    EXPECT_FALSE(m_Create(&reader, nullptr, "ENG", nullptr));
    EXPECT_FALSE(m_Create(nullptr, u"/nonexistent/record.KsnDr", nullptr, u""));
    EXPECT_EQ(reader, untouched);
    m_Free(nullptr);
}

} // namespace
