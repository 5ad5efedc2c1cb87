#pragma once

// The programs Quarrow starts beside itself: the recorder viewer, the page editing tool, the SCADA
// mapping tool and the desktop's folder opener. They lie in the program folder; each gets its
// options as an argument vector and is not waited for. A program that cannot be started is told
// to the user and logged.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CSiblingPrograms
{
public:
    // What the command lines carry, taken from the application at the moment of the start.
    struct dt_options
    {
        std::string language; // lower case, "eng"
        bool displayAnsiDeviceNumbers = false;
        bool serviceInfo = false;
        std::optional<std::string> deviceModelFolder; // only when given on Quarrow's command line
    };

    // The recorder viewer's program file; its OEM name stays the one of its titles.
    static constexpr const char* VIEWER_PROGRAM = "Sablon";

    // The paths of the programs in the folder; viewerName is the viewer's program file.
    void SetPaths(const std::filesystem::path& programFolder, const std::string& viewerName);

    const std::filesystem::path& GetViewerPath() const { return m_ViewerPath; }
    const std::filesystem::path& GetPageToolPath() const { return m_PageToolPath; }
    const std::filesystem::path& GetScadaToolPath() const { return m_ScadaToolPath; }
    const std::filesystem::path& GetProgramManualsFolder() const { return m_ProgramManualsFolder; }
    bool ViewerExists() const;
    bool PageToolExists() const;
    bool ScadaToolExists() const;

    // The argument vectors, without the program itself.
    static std::vector<std::string> ViewerArguments(const std::string& file, const dt_options& options);
    static std::vector<std::string> PageToolArguments(const dt_options& options);
    static std::vector<std::string> ScadaToolArguments(const std::string& file, const dt_options& options);

    // Each start returns whether the program was started.
    bool OpenRecorderFileInViewer(const std::string& file, const dt_options& options) const;
    bool StartPageTool(const dt_options& options) const;
    bool StartScadaMappingTool(const std::string& file, const dt_options& options) const;
    // Shows a folder with the desktop's opener (xdg-open); false when there is none.
    bool OpenFolderInExplorer(const std::filesystem::path& folder) const;

private:
    static bool Start(const std::filesystem::path& program, const std::vector<std::string>& arguments);

    std::filesystem::path m_ProgramManualsFolder;
    std::filesystem::path m_ViewerPath;
    std::filesystem::path m_PageToolPath;
    std::filesystem::path m_ScadaToolPath;
};
