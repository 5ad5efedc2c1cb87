#pragma once

// A program folder of the test's own, into which the test reader plug-ins are copied under the
// names the data manager loads; the test reaches each copy's setup through a handle of its own.

#include "TestRecording.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

class CPluginFolder
{
public:
    explicit CPluginFolder(std::filesystem::path folder) : m_Folder(std::move(folder))
    {
        std::filesystem::create_directories(m_Folder);
    }
    CPluginFolder(const CPluginFolder&) = delete;
    CPluginFolder& operator=(const CPluginFolder&) = delete;
    ~CPluginFolder()
    {
        for (auto& [name, handle] : m_Handles)
            ::dlclose(handle);
    }

    const std::filesystem::path& Get() const { return m_Folder; }

    // Copies the plug-in built at source under the name; with a recording, its create call makes it.
    void Install(const std::string& source, const std::string& name,
                 const dt_test_recording* recording = nullptr)
    {
        const std::filesystem::path target = m_Folder / name;
        std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
        void* handle = ::dlopen(target.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << ::dlerror();
        m_Handles[name] = handle;
        Setup(name, recording);
    }
    void Setup(const std::string& name, const dt_test_recording* recording)
    {
        auto setup =
            reinterpret_cast<TestPluginSetupFunction>(::dlsym(m_Handles.at(name), TEST_PLUGIN_SETUP));
        ASSERT_NE(setup, nullptr);
        setup(recording);
    }
    const dt_test_plugin_call& Call(const std::string& name) const
    {
        auto call = reinterpret_cast<TestPluginCallFunction>(::dlsym(m_Handles.at(name), TEST_PLUGIN_CALL));
        return *call();
    }

private:
    std::filesystem::path m_Folder;
    std::map<std::string, void*> m_Handles;
};

inline std::string Narrow(const std::u16string& text)
{
    std::string narrow;
    for (const char16_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}
