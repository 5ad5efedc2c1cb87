// The reader plug-in of the viewer's tests. Built three ways: the working one makes the recording
// its setup function was given; VIEWER_TEST_PLUGIN_FAILING answers every create call with false;
// VIEWER_TEST_PLUGIN_NO_CREATE lacks the create export.
#include "../TestRecording.h"

#include "recorder_reader/ReaderExports.h"

#include <memory>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{

std::unique_ptr<dt_test_recording> g_Recording;
dt_test_plugin_call g_Call;

} // namespace

TEST_EXPORT void ViewerTestPluginSetup(const dt_test_recording* recording)
{
    g_Recording = recording != nullptr ? std::make_unique<dt_test_recording>(*recording) : nullptr;
    g_Call = {};
}

TEST_EXPORT const dt_test_plugin_call* ViewerTestPluginCall()
{
    return &g_Call;
}

#ifndef VIEWER_TEST_PLUGIN_NO_CREATE
TEST_EXPORT bool CreateDisturbanceDataReaderInstance(DisturbanceDataReader** reader, const char16_t* path,
                                                     const char* language, const char16_t* options)
{
    ++g_Call.calls;
    g_Call.path = path != nullptr ? path : u"";
    g_Call.language = language != nullptr ? language : "";
    g_Call.options = options != nullptr ? options : u"";
    *reader = nullptr;
#ifdef VIEWER_TEST_PLUGIN_FAILING
    return false;
#else
    if (g_Recording == nullptr)
        return false;
    std::string narrow;
    for (const char16_t c : g_Call.path)
        narrow += static_cast<char>(c);
    *reader = new CTestReader(*g_Recording, narrow);
    return true;
#endif
}
#endif

TEST_EXPORT void FreeDisturbanceDataReaderInstance(DisturbanceDataReader* reader)
{
    ++g_Call.frees;
    delete reader;
}
