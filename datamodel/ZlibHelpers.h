#pragma once

// zlib stream (RFC 1950) compression and decompression of device models, service data and
// tunnel packets.

#include <cstddef>
#include <string>
#include <string_view>

// Inflating stops with false once the output would grow past this many bytes, so that a small
// hostile stream cannot exhaust memory. Generous enough for the largest device models.
inline constexpr std::size_t DEFAULT_INFLATE_LIMIT = std::size_t{1} << 30;

// The output capacity that always suffices for ZlibCompress of `inputLength` bytes.
std::size_t ZlibCompressBound(std::size_t inputLength);

// Compresses the input into the caller's buffer. `outputLength` is the buffer's capacity on entry
// and the number of compressed bytes on success (a zero byte follows them when there is room).
// False for empty input, a zero capacity or a buffer too small; the length then stays.
bool ZlibCompress(const unsigned char* input, std::size_t inputLength, unsigned char* output,
                  std::size_t& outputLength);

// Compresses into a string sized by ZlibCompressBound, so input that does not compress still fits.
bool ZlibCompress(std::string_view input, std::string& output);

// Appends the decompressed bytes to `output`; true when the end of the stream was reached. A
// damaged stream leaves its readable beginning appended and gives false.
bool ZlibInflate(const std::string& compressed, std::string& output,
                 std::size_t maxOutput = DEFAULT_INFLATE_LIMIT);
bool InflateModelText(const unsigned char* compressed, std::size_t length, std::string& output,
                      std::size_t maxOutput = DEFAULT_INFLATE_LIMIT);
