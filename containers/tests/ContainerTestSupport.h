#pragma once

// Zip helpers, a folder of its own and a scripted message box for the container tests.

#include "CRecordingMessagePresenter.h"
#include "TempFolder.h"
#include "platform/ZipArchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using dt_zip_entries = std::vector<std::pair<std::string, std::string>>;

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

class ContainerTest : public TempFolderTest
{
protected:
    CRecordingMessagePresenter m_Messages;
};
