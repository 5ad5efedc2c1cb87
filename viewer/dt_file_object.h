#pragma once

// A file as section files and the COMTRADE reader see it. Every operation answers 0 for success
// and -1 for failure.

#include <cstdint>

class dt_file_object
{
public:
    virtual ~dt_file_object() = default;
    virtual int OpenRead() = 0;
    virtual int OpenWrite() = 0;
    // Reads up to count bytes. With read given, the count read is stored and a short read (0 at the
    // end of the file) is no failure; without it a short read is.
    virtual int Read(std::uint32_t count, void* buffer, std::uint32_t* read) = 0;
    // Fails when fewer bytes than asked were written.
    virtual int Write(std::uint32_t count, const void* buffer, std::uint32_t* written) = 0;
    virtual int Close() = 0;
    // Absolute, from the start; only while open for reading.
    virtual int Seek(std::uint64_t offset) = 0;
    virtual int Tell(std::uint64_t* position) = 0;
    // The size of the file at the path, whether or not it is open.
    virtual int GetSize(std::uint64_t* size) = 0;
    // The number of bytes a caller reads at once to go through a file quickly.
    virtual int GetBlockSize() = 0;
};
