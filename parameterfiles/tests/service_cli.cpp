// Driver of the parameter-file service for the python peers: opens a parameter file with the
// application and the device as fakes (the repository is MODELS, every question takes its default
// answer) and saves it with Save As; prints what it did as one JSON object.
//
//   parameterfiles_service_cli convert SOURCE MODELS VERSION OUT   Save As of the model version VERSION,
//                                                                   converting the data
//   parameterfiles_service_cli save-as SOURCE MODELS OUT           Save As of the file's own version
//
// Exit code 0 when the save succeeded, 1 when it failed, 2 on a usage error.

#include "CFakeDeviceModelSource.h"
#include "CFakeParameterFileHost.h"
#include "CJsonReport.h"
#include "parameterfiles/CConvertParameter.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "parameterfiles/ConvertInfo.h"

#include <string>
#include <vector>

namespace
{

// The save dialog chooses the entry of the wanted version, or the one it offers first.
class CDriverHost : public CFakeParameterFileHost
{
public:
    bool ShowSaveFileDialog(const dt_file_dialog& dialog, std::string& path, int& filterIndex) override
    {
        path = m_Target;
        filterIndex = dialog.filterIndex;
        if (m_Version.empty())
            return true;
        int index = 0;
        for (std::size_t start = 0; start < dialog.filter.size();)
        {
            const std::size_t end = dialog.filter.find('|', dialog.filter.find('|', start) + 1);
            if (end == std::string::npos)
                break;
            ++index;
            if (dialog.filter.substr(start, end - start).find(" " + m_Version + " (") != std::string::npos)
                filterIndex = index;
            start = end + 1;
        }
        return true;
    }

    std::string m_Target;
    std::string m_Version;
};

std::string Entries(const std::vector<dt_value_entry>& list)
{
    std::vector<std::string> entries;
    for (const dt_value_entry& entry : list)
        entries.push_back(JsonArray({Json(entry.path), Json(entry.set), Json(entry.value)}));
    return JsonArray(entries);
}

} // namespace

int main(int argc, char** argv)
{
    return RunJsonDriver(argc, argv, "parameterfiles_service_cli convert|save-as SOURCE MODELS [VERSION] OUT",
                         [](const std::vector<std::string>& args, CJsonReport& report)
                         {
                             const bool convert = args.size() == 5 && args[0] == "convert";
                             if (!convert && !(args.size() == 4 && args[0] == "save-as"))
                                 return 2;
                             CDriverHost host;
                             CFakeDeviceModelSource device;
                             CParameterfileUtilities service(host, device);
                             host.m_pService = &service;
                             host.m_ModelFolder = std::filesystem::path(args[2]) / "";
                             host.m_Target = args.back();
                             if (convert)
                                 host.m_Version = args[3];
                             host.m_OnConvertResult = [&](CConvertParameter& converter)
                             {
                                 const dt_convert_info info = ConvertInfo::BuildRows(converter);
                                 report.Add("added", Entries(converter.GetAddedValues()));
                                 report.Add("deleted", Entries(converter.GetDeletedValues()));
                                 report.Add("reset", Entries(converter.GetResetValues()));
                                 report.Add("converted", std::to_string(converter.GetConvertedCount()));
                                 report.Add("addedRows", std::to_string(info.addedCount));
                                 report.Add("deletedRows", std::to_string(info.deletedCount));
                             };
                             if (!service.CreateAndOpenFile(args[1]))
                                 return 1;
                             const bool saved = service.SaveFileAs();
                             report.AddBool("convertResultShown", host.Called("ShowConvertResult"));
                             return saved ? 0 : 1;
                         });
}
