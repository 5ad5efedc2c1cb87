#pragma once

// What the fuzz targets share: a message presenter that answers every message with its default
// answer, a folder of the run's own for the files an input is written to, and the sample files.

#include "platform/MessageBox.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

class CSilentPresenter : public CMessagePresenter
{
public:
    MessageAnswer Present(const dt_message& message) override { return message.defaultAnswer; }
};

// Shows no message for the rest of the run.
inline void SilenceMessages()
{
    static CSilentPresenter presenter;
    SetMessagePresenter(&presenter);
}

// "fuzz-<name>-<process id>" in the temporary folder, removed with everything in it at the end.
class CScratchFolder
{
public:
    explicit CScratchFolder(const std::string& name)
        : m_Folder(std::filesystem::temp_directory_path() /
                   ("fuzz-" + name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_Folder);
    }
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;
    ~CScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    const std::filesystem::path& Folder() const { return m_Folder; }
    std::filesystem::path Path(const std::string& file) const { return m_Folder / file; }
    // Replaces the file's bytes.
    static void Write(const std::filesystem::path& path, std::string_view bytes)
    {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_Folder;
};

// A file under samples/ of the source tree; empty when it cannot be read.
inline std::string ReadSample(const std::string& relative)
{
    std::ifstream in(std::string(KESTRION_SOURCE_DIR) + "/samples/" + relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
