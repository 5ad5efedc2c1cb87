// A batch list file (/paraListFile) names parameters and their new values, one a line; it comes
// from whoever wrote the script. Its lines are applied to the sample relay's parameter file opened
// by the program, unattended; the file is opened again after an input that changed a value, so
// every input starts from the same values. With FUZZ_LIST_FILE_SEEDS naming a folder, list files of
// the sample relay's parameters are written there first, as seeds.
#include "FuzzSupport.h"

#include "app/COmnivelApp.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace
{

namespace fs = std::filesystem;

// The run's own folder: settings, data and state of the program, the parameter file and the list.
struct dt_run_folder
{
    CScratchFolder scratch{"list-file"};
    fs::path parameters = scratch.Path("feeder.KsnPara");
    fs::path list = scratch.Path("values.txt");
    dt_run_folder()
    {
        fs::copy_file(fs::path(KESTRION_SOURCE_DIR) / "samples/parameterfiles/KSR-F400_V1.20.KsnPara",
                      parameters);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            ::setenv(name, scratch.Path(name).c_str(), 1);
    }
};

dt_run_folder& Run()
{
    static dt_run_folder run;
    return run;
}

COmnivelApp& App()
{
    static COmnivelApp* app = []
    {
        auto* made = new COmnivelApp;
        const std::string file = "/file:" + Run().parameters.string();
        const char* argv[] = {"Quarrow", file.c_str(), "/silent", "/quit"};
        made->InitInstance(4, argv);
        if (made->GetModel() == nullptr || !made->GetModel()->HasDeviceModel())
            std::abort();
        return made;
    }();
    return *app;
}

const char* const SEEDS[] = {
    "# from a script\r\n/root/MDM/Device/General/Location Bay\xc2\xa0"
    "7 0\r\n/root/MDM/Device/General/DeviceName Feeder-north\n\nlater line, not read\n",
    "/root/MDM/Comm_Modbus/Settings/Modbus_Address 17\n/root/MDM/Comm_Modbus/Settings/Modbus_Address 999999 "
    "0\n",
    "; comment\n// comment\n/root/MDM/Device/General/Location  two  blanks\n/root/MDM/No/Such/Value 1 0 2\n",
    "/root/MDM/Device/General/Location x 1 0\r\n\r\n/root/MDM/Device/General/DeviceName y\r\n",
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SilenceMessages();
    App();
    if (const char* seeds = std::getenv("FUZZ_LIST_FILE_SEEDS"))
    {
        int number = 0;
        for (const char* seed : SEEDS)
            std::ofstream(fs::path(seeds) / ("list-file-" + std::to_string(++number) + ".txt"),
                          std::ios::binary)
                << seed;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    COmnivelApp& app = App();
    CScratchFolder::Write(Run().list, std::string_view(reinterpret_cast<const char*>(data), size));
    CCommandLineOptions options;
    options.Parse("/silent /" + std::string(CCommandLineOptions::LIST_FILE_OPTION) + ":\"" +
                  Run().list.string() + "\"");
    options.SetValuesFromListFile(app);
    if (app.IsParametersModified())
    {
        app.ClearParametersModified();
        if (!app.OpenDocumentFile(Run().parameters))
            std::abort();
    }
    return 0;
}
