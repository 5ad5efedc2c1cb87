// Parameter files, device containers and generic containers are opened from disk: hostile archives
// must give a clear message and nothing else.
#include "containers/CDeviceContainer.h"
#include "containers/CGenericContainer.h"
#include "containers/CParameterContainer.h"
#include "platform/MessageBox.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// Answers each message with its own default answer, so a container that reports a bad archive
// never leaves a run waiting for a user.
class SilentPresenter : public CMessagePresenter
{
public:
    MessageAnswer Present(const dt_message& message) override { return message.defaultAnswer; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SilentPresenter presenter;
    // The comma expression makes this a one-time step: the presenter is set on the first input,
    // and being static it outlives every later run.
    static const bool installed = (SetMessagePresenter(&presenter), true);
    (void)installed;
    // The process id keeps fuzzers running in parallel from overwriting each other's input.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fuzz-container-" + std::to_string(::getpid()) + ".zip");
    {
        // The block closes the stream, so the bytes are flushed before a container opens the file;
        // truncation drops the tail of a longer earlier input.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        CParameterContainer container;
        // Set before opening, so the limit of 16,777,216 already holds when entries are read.
        container.SetEntrySizeLimit(1u << 24);
        std::string text;
        if (container.Open(file))
            container.GetParameter(text);
    }
    {
        CDeviceContainer container;
        container.SetEntrySizeLimit(1u << 24);
        container.Open(file);
    }
    {
        CGenericContainer container;
        container.SetEntrySizeLimit(1u << 24);
        container.OpenContainer(file);
    }
    return 0;
}
