/*
 * Saves a record by passing its entries one by one to a container file writer. Create comes first,
 * since it starts the file and keeps the generator and creation values that WriteExtendedSettings
 * needs for its own document; Close completes the file.
 */
#include "containers/CRecorderContainer.h"

bool CRecorderContainer::Create(const std::filesystem::path& path, std::string_view generator,
                                std::string_view created, const dt_entries& entries)
{
    m_Generator = generator;
    m_Created = created;
    if (!m_Writer.Create(path, generator, created))
        return false;
    for (const auto& [name, text] : entries)
    {
        if (!m_Writer.AddFile(name, text))
        {
            // One refused entry gives up the whole container, so that it cannot be completed with
            // some entries absent.
            m_Writer.Abandon();
            return false;
        }
    }
    return true;
}

bool CRecorderContainer::AddRecorderData(std::string_view text)
{
    // Unlike in Create, a refusal here is only reported, and the writer is not abandoned.
    return m_Writer.AddFile("RecorderData", text);
}

bool CRecorderContainer::WriteExtendedSettings(const dt_extended_settings& settings)
{
    m_ExtendedSettings.Init(m_Generator, m_Created);
    m_ExtendedSettings.AddTextReplacementItems(settings);
    std::string text;
    m_ExtendedSettings.ToText(text);
    return m_Writer.AddFile("ExtendedSettings", text);
}

bool CRecorderContainer::Close()
{
    return m_Writer.Close();
}

std::string CRecorderContainer::GetErrorText() const
{
    const std::string& detail = m_Writer.GetErrorText();
    return "Internal error in Kestrion Recorder Container:\n" +
           (detail.empty() ? std::string("Unknown") : detail) + "\n";
}
