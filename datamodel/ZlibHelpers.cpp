/*
 * Wraps zlib so that callers deal in whole buffers and strings instead of a z_stream. Both
 * inflating functions hand over to one bounded loop that appends to the caller's string. The
 * string form of compression sizes a buffer with the bound function and passes it to the buffer
 * form. No state outlives a call, since a stream is opened and ended within the function that uses
 * it.
 */
#include "datamodel/ZlibHelpers.h"

#include <zlib.h>

#include <climits>

namespace
{

constexpr std::size_t INFLATE_WINDOW = 131072;

// True only when the end of the stream was reached within maxOutput bytes. What output held before
// the call stays in front and does not count towards the limit.
bool Inflate(const unsigned char* input, std::size_t length, std::string& output, std::size_t maxOutput)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;

    int answer = Z_OK;
    std::size_t remaining = length;
    const unsigned char* next = input;
    std::size_t produced = 0;
    // Reserving a guess of the final size avoids copying the output on every doubling; pages that
    // stay unused are never touched.
    const std::size_t guess = length > maxOutput / 8 ? maxOutput : length * 8;
    // For 1000 input bytes the guess is 8000. Comparing against maxOutput / 8 first keeps the
    // multiplication from overflowing.
    if (output.capacity() < output.size() + guess)
        output.reserve(output.size() + guess);
    for (;;)
    {
        // zlib counts input in 32-bit units: larger buffers go in slices.
        if (stream.avail_in == 0 && remaining > 0)
        {
            const std::size_t slice = remaining > UINT_MAX ? UINT_MAX : remaining;
            stream.next_in = const_cast<unsigned char*>(next);
            stream.avail_in = static_cast<uInt>(slice);
            next += slice;
            remaining -= slice;
        }
        // One byte beyond the limit tells a stream that ends at the limit from one that goes on.
        const std::size_t room = maxOutput - produced;
        // With a limit of 10 and 10 bytes produced, room is 0 and the window is 1: one more byte
        // makes produced 11 and shows the excess, while a stream that ends here leaves the window
        // unused.
        const std::size_t window = room >= INFLATE_WINDOW ? INFLATE_WINDOW : room + 1;
        const std::size_t before = output.size();
        output.resize(before + window);
        stream.next_out = reinterpret_cast<Bytef*>(output.data() + before);
        stream.avail_out = static_cast<uInt>(window);
        answer = inflate(&stream, Z_NO_FLUSH);
        const std::size_t got = window - stream.avail_out;
        output.resize(before + got);
        produced += got;
        if (answer == Z_NEED_DICT || answer == Z_STREAM_ERROR || answer == Z_DATA_ERROR ||
            answer == Z_MEM_ERROR)
        {
            answer = Z_DATA_ERROR;
            break;
        }
        if (produced > maxOutput)
        {
            // The window reaches at most one byte past the limit, so this drops that byte and
            // leaves exactly maxOutput appended bytes.
            output.resize(output.size() - (produced - maxOutput));
            answer = Z_MEM_ERROR;
            break;
        }
        if (answer == Z_STREAM_END)
            break;
        // A pass that leaves room in its window has consumed everything it was given.
        if (stream.avail_out != 0 && remaining == 0)
            break;
    }
    inflateEnd(&stream);
    return answer == Z_STREAM_END;
}

} // namespace

std::size_t ZlibCompressBound(std::size_t inputLength)
{
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return compressBound(static_cast<uLong>(inputLength)) + 1;
    const std::size_t bound = deflateBound(&stream, static_cast<uLong>(inputLength));
    deflateEnd(&stream);
    // Room for the zero byte that follows the compressed bytes.
    return bound + 1;
}

bool ZlibCompress(const unsigned char* input, std::size_t inputLength, unsigned char* output,
                  std::size_t& outputLength)
{
    if (inputLength == 0 || input == nullptr || output == nullptr || outputLength == 0)
        return false;
    // The stream counts both buffers in 32 bits. Unlike Inflate, this function refuses longer ones
    // instead of slicing them.
    if (inputLength > UINT_MAX || outputLength > UINT_MAX)
        return false;

    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    stream.next_in = const_cast<unsigned char*>(input);
    stream.avail_in = static_cast<uInt>(inputLength);
    stream.next_out = output;
    stream.avail_out = static_cast<uInt>(outputLength);

    int answer = Z_OK;
    while (answer == Z_OK && stream.avail_in > 0)
        answer = deflate(&stream, Z_NO_FLUSH);
    // Z_BUF_ERROR means that the output is full. It passes here because the finishing call below
    // then finds no room either and leads to false.
    if (answer != Z_OK && answer != Z_BUF_ERROR)
    {
        deflateEnd(&stream);
        return false;
    }
    // Z_OK from a finishing call means that output is still pending, so the call repeats until the
    // stream ends or the room runs out.
    do
        answer = deflate(&stream, Z_FINISH);
    while (answer == Z_OK);

    const std::size_t written = stream.total_out;
    if (answer == Z_STREAM_END && deflateEnd(&stream) == Z_OK)
    {
        if (written < outputLength)
            output[written] = 0;
        outputLength = written;
        return true;
    }
    deflateEnd(&stream);
    return false;
}

bool ZlibCompress(std::string_view input, std::string& output)
{
    // The separate buffer leaves output untouched on failure, and input may be a view of output
    // itself.
    std::string buffer(ZlibCompressBound(input.size()), '\0');
    std::size_t length = buffer.size();
    if (!ZlibCompress(reinterpret_cast<const unsigned char*>(input.data()), input.size(),
                      reinterpret_cast<unsigned char*>(buffer.data()), length))
        return false;
    buffer.resize(length);
    output = std::move(buffer);
    return true;
}

bool ZlibInflate(const std::string& compressed, std::string& output, std::size_t maxOutput)
{
    return Inflate(reinterpret_cast<const unsigned char*>(compressed.data()), compressed.size(), output,
                   maxOutput);
}

bool InflateModelText(const unsigned char* compressed, std::size_t length, std::string& output,
                      std::size_t maxOutput)
{
    return Inflate(compressed, length, output, maxOutput);
}
