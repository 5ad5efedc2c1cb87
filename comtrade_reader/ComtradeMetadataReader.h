#pragma once

#include "recorder_reader/FileMetadataReader.h"

#include <string>
#include <string_view>

// The header texts of a COMTRADE recording: the device, the start time, and as info lines the line
// frequency, the trigger time and the presentation of the values.
class ComtradeMetadataReader : public FileMetadataReader
{
public:
    explicit ComtradeMetadataReader(std::string_view path) : m_Path(path) {}

    const char* GetFilePath() const override { return m_Path.c_str(); }
    const char* GetDeviceText() const override { return m_DeviceText.c_str(); }
    const char* GetDateTimeText() const override { return m_StartText.c_str(); }
    const char* GetInfoLine(std::uint16_t index) const override
    {
        return index == 0   ? m_FrequencyText.c_str()
               : index == 1 ? m_TriggerText.c_str()
               : index == 2 ? m_PresentationText.c_str()
                            : "";
    }

    void SetTexts(std::string device, std::string start, std::string frequency, std::string trigger)
    {
        m_DeviceText = std::move(device);
        m_StartText = std::move(start);
        m_FrequencyText = std::move(frequency);
        m_TriggerText = std::move(trigger);
        m_PresentationText = "PRESENTATION :     Primary";
    }

private:
    std::string m_Path;
    std::string m_DeviceText = "ComTrade disturbance file";
    std::string m_StartText;
    std::string m_FrequencyText;
    std::string m_TriggerText;
    std::string m_PresentationText;
};
