/*
 * Puts named access to a recorder's entries on top of the verified container. A failed test or
 * opening copies the container's error text into this object.
 */
#include "recorder_reader/RecorderContainerReader.h"

#include "platform/ZipArchive.h"

bool RecorderContainerReader::IsContainer(const std::filesystem::path& path)
{
    if (m_Container.IsContainer(path))
        return true;
    m_LastError = m_Container.GetLastErrorText();
    return false;
}

bool RecorderContainerReader::OpenContainer(const std::filesystem::path& path)
{
    if (m_Container.OpenContainer(path))
        return true;
    m_LastError = "OpenContainer fails\n" + m_Container.GetLastErrorText();
    return false;
}

bool RecorderContainerReader::GetDeviceModelLanguage(std::string_view code, std::string& text) const
{
    bool found = false;
    // Offset 14 leaves the last three characters of a 17-character name. The loop does not stop at
    // a match, so a later one overwrites text.
    for (const auto& name : m_Container.EntryNames())
    {
        if (name.size() == 17 &&
            CZipArchive::EqualsIgnoringAsciiCase(std::string_view(name).substr(14), code))
            found = m_Container.ReadEntry(name, text);
    }
    return found;
}

bool RecorderContainerReader::GetExtendedSettings(dt_extended_settings& settings)
{
    // Emptied first, so that a missing or refused entry gives false with no pairs left from an
    // earlier call.
    settings = {};
    std::string text;
    if (m_Container.ReadEntry("ExtendedSettings", text) && m_ExtendedSettings.Verify(text))
        m_ExtendedSettings.GetItems(settings);
    return !settings.textReplacements.empty() || !settings.overloads.empty();
}
