#pragma once

// The file object on the C library's buffered streams, for a path of at most 259 UTF-16 characters.

#include "viewer/dt_file_object.h"

#include <cstdio>
#include <string>

class dt_file_object_pc : public dt_file_object
{
public:
    enum Mode
    {
        CLOSED = 0,
        WRITING = 1,
        READING = 2,
    };
    static constexpr std::size_t MAX_PATH_LENGTH = 259;

    dt_file_object_pc() = default;
    dt_file_object_pc(const dt_file_object_pc&) = delete;
    dt_file_object_pc& operator=(const dt_file_object_pc&) = delete;
    ~dt_file_object_pc() override;

    int OpenRead() override { return Open("rb", READING); }
    int OpenWrite() override { return Open("wb", WRITING); }
    int Read(std::uint32_t count, void* buffer, std::uint32_t* read) override;
    int Write(std::uint32_t count, const void* buffer, std::uint32_t* written) override;
    int Close() override;
    int Seek(std::uint64_t offset) override;
    int Tell(std::uint64_t* position) override;
    int GetSize(std::uint64_t* size) override;
    int GetBlockSize() override { return 1000000; }

    // Refused for a null or empty path, one of 260 or more characters, or while open.
    int SetPath(const char16_t* path);
    const std::u16string& GetPath() const { return m_Path; }
    int GetMode() const { return m_Mode; }

private:
    int Open(const char* mode, Mode newMode);

    int m_Mode = CLOSED;
    std::FILE* m_Stream = nullptr;
    std::u16string m_Path;
};
