#pragma once

// Temporary folder, file helpers and a scripted message box for the container tests.

#include "platform/ZipArchive.h"
#include "platform/tests/CRecordingMessagePresenter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using dt_zip_entries = std::vector<std::pair<std::string, std::string>>;

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes the entries as they are, in order, with the project's own zip writer.
inline void WriteZip(const std::filesystem::path& path, const dt_zip_entries& entries)
{
    CZipArchive zip;
    ASSERT_TRUE(zip.Create(path));
    for (const auto& [name, bytes] : entries)
        ASSERT_TRUE(zip.Add(name, bytes)) << name;
    ASSERT_TRUE(zip.Close()) << zip.GetErrorText();
}

// Every entry of an archive in archive order.
inline dt_zip_entries ReadZip(const std::filesystem::path& path)
{
    dt_zip_entries entries;
    CZipArchive zip;
    EXPECT_TRUE(zip.Open(path)) << zip.GetErrorText();
    for (std::size_t i = 0; i < zip.GetEntryCount(); ++i)
    {
        std::string name, bytes;
        std::uint64_t size = 0;
        zip.GetEntryInfo(i, name, size);
        EXPECT_EQ(zip.Extract(i, bytes), CZipArchive::ReadResult::ok);
        entries.emplace_back(name, bytes);
    }
    return entries;
}

class ContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = std::filesystem::temp_directory_path() /
                   ("container-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_Folder);
        std::filesystem::create_directories(m_Folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_Folder); }

    std::filesystem::path Path(const std::string& name) const { return m_Folder / name; }

    std::filesystem::path m_Folder;
    CRecordingMessagePresenter m_Messages;
};
