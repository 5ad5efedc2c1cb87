// Runs the start-up and exit steps that touch the settings, the way the program does, on its own
// command line: parse, OEM texts, settings, the four connection options, the language, save.
// Prints the file argument and the connection type; never a password.

#include "app/CApplicationSettings.h"
#include "app/CCommandLineOptions.h"
#include "app/CLanguageDllManager.h"
#include "app/COemResources.h"
#include "platform/Log.h"
#include "platform/ProgramPaths.h"
#include "platform/RegistryHive.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <cstdio>

int main(int argc, char** argv)
{
    CCommandLineOptions options;
    options.Parse(CCommandLineOptions::JoinArguments(argc, argv));
    Log::Init(options.HasServiceTrace() && !options.GetServiceTrace().empty()
                  ? options.GetServiceTrace()
                  : Log::DefaultLogPath().string());
    LOG_INFO << "device password given: " << (options.HasPassword() ? "yes" : "no")
             << ", connection password given: " << (options.HasConnectionPassword() ? "yes" : "no");

    COemResources oem;
    oem.Load(ProgramFolder(), false);
    const std::string keyPath = CApplicationSettings::GetSettingsKeyPath(oem.GetApplicationName());
    CApplicationSettings settings;
    settings.Load(CRegistryHive::User(), keyPath, oem.m_strDefaultRasEntry);
    options.ApplyTcpIpConnection(settings);
    options.ApplyRasConnection(settings);
    options.ApplyTml3SlConnection(settings);
    options.ApplyZuLineV2Connection(settings);

    CLanguageDllManager languages(LoadString(IDR_MAINFRAME), keyPath);
    std::string language = languages.GetStoredLanguage();
    if (!options.GetLanguage().empty())
        language = options.GetLanguage();
    languages.SelectLanguageByCode(language);

    std::printf("file=%s\nconnection=%s\n", options.GetFile().c_str(), settings.GetConnectionType().c_str());
    const bool saved = settings.Save();
    Log::Shutdown();
    return saved ? 0 : 1;
}
