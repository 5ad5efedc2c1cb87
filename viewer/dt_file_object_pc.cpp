/*
 * Implements the file operations on a C stream. m_Mode decides what is allowed: Open leads from
 * CLOSED to reading or writing and Close leads back, while a call in the wrong mode returns -1
 * without touching the stream.
 */
#include "viewer/dt_file_object_pc.h"

#include "datamodel/TextConversion.h"

// The result of this Close is lost, so a writer that must know its data arrived calls Close
// itself.
dt_file_object_pc::~dt_file_object_pc()
{
    Close();
}

int dt_file_object_pc::SetPath(const char16_t* path)
{
    // The path is fixed while the file is open, so GetSize and the stream keep referring to the
    // same file.
    if (path == nullptr || *path == u'\0' || m_Mode != CLOSED)
        return -1;
    const std::u16string text(path);
    if (text.size() > MAX_PATH_LENGTH)
        return -1;
    m_Path = text;
    return 0;
}

int dt_file_object_pc::Open(const char* mode, Mode newMode)
{
    if (m_Mode != CLOSED || m_Path.empty())
        return -1;
    m_Stream = std::fopen(WideToUtf8(m_Path).c_str(), mode);
    if (m_Stream == nullptr)
        return -1;
    m_Mode = newMode;
    return 0;
}

int dt_file_object_pc::Read(std::uint32_t count, void* buffer, std::uint32_t* read)
{
    if (buffer == nullptr || m_Mode != READING)
        return -1;
    const std::size_t done = std::fread(buffer, 1, count, m_Stream);
    if (std::ferror(m_Stream))
        return -1;
    // With 40 bytes left and 100 asked for, a caller passing read gets 0 and the count 40; one
    // passing null gets -1.
    if (read != nullptr)
    {
        *read = static_cast<std::uint32_t>(done);
        return 0;
    }
    return done == count ? 0 : -1;
}

int dt_file_object_pc::Write(std::uint32_t count, const void* buffer, std::uint32_t* written)
{
    if (m_Mode != WRITING || (buffer == nullptr && count > 0))
        return -1;
    const std::size_t done = count > 0 ? std::fwrite(buffer, 1, count, m_Stream) : 0;
    if (written != nullptr)
        *written = static_cast<std::uint32_t>(done);
    return done == count ? 0 : -1;
}

int dt_file_object_pc::Close()
{
    // The close writes what the stream still buffers: its failure is a failed write.
    const int result = m_Stream != nullptr && std::fclose(m_Stream) != 0 ? -1 : 0;
    // fclose gives up the stream even when it fails, so the pointer is dropped either way. Closing
    // again returns 0.
    m_Stream = nullptr;
    m_Mode = CLOSED;
    return result;
}

int dt_file_object_pc::Seek(std::uint64_t offset)
{
    // off_t is signed; a larger offset would turn negative in the cast.
    if (m_Mode != READING || offset > static_cast<std::uint64_t>(INT64_MAX))
        return -1;
    return ::fseeko(m_Stream, static_cast<off_t>(offset), SEEK_SET) == 0 ? 0 : -1;
}

int dt_file_object_pc::Tell(std::uint64_t* position)
{
    if (position == nullptr || m_Mode == CLOSED)
        return -1;
    const off_t at = ::ftello(m_Stream);
    if (at < 0)
        return -1;
    *position = static_cast<std::uint64_t>(at);
    return 0;
}

// The file is opened a second time by its path; the object's own stream is not touched.
int dt_file_object_pc::GetSize(std::uint64_t* size)
{
    if (size == nullptr || m_Path.empty())
        return -1;
    std::FILE* file = std::fopen(WideToUtf8(m_Path).c_str(), "rb");
    if (file == nullptr)
        return -1;
    const bool ok = ::fseeko(file, 0, SEEK_END) == 0;
    // Bytes still buffered by a stream open for writing are not in this size.
    const off_t end = ok ? ::ftello(file) : -1;
    std::fclose(file);
    if (end < 0)
        return -1;
    *size = static_cast<std::uint64_t>(end);
    return 0;
}
