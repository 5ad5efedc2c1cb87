#pragma once

// A folder of its own for each test, under the system's temporary folder, removed with everything
// in it when the test ends; and the small file helpers the tests share.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

// Reads a whole file as bytes; a missing file gives an empty text.
inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Created empty on construction and removed on destruction. The name carries the process id and
// the running test's name, so tests of parallel ctest runs never share a folder.
class CTempFolder
{
public:
    explicit CTempFolder(const std::string& prefix)
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = prefix + "-" + std::to_string(::getpid());
        if (test != nullptr)
            name += std::string("-") + test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_Path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~CTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::filesystem::path& Get() const { return m_Path; }
    std::filesystem::path Path(const std::string& name) const { return m_Path / name; }

private:
    std::filesystem::path m_Path;
};

// Fixture base for tests that work in a folder of their own.
class TempFolderTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Temp = std::make_unique<CTempFolder>("kestrion-test"); }
    void TearDown() override { m_Temp.reset(); }

    std::filesystem::path Path(const std::string& name) const { return m_Temp->Path(name); }
    const std::filesystem::path& Folder() const { return m_Temp->Get(); }

private:
    std::unique_ptr<CTempFolder> m_Temp;
};
