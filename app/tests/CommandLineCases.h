#pragma once

// Command lines for the tests and the fuzzer: the parser's syntax, each line with the keys it gives
// and the words that must not become keys.

#include <utility>
#include <vector>

namespace CommandLineCases
{

struct dt_parse_case
{
    const char* line;
    std::vector<std::pair<const char*, const char*>> values; // key as written in any case, value
    std::vector<const char*> absent;
};

inline std::vector<dt_parse_case> ParseCases()
{
    return {
        {"", {}, {"file", ""}},
        {R"(-file:"/home/ina/my relays/F400 V1.KsnPara" -silent -quit)",
         {{"file", "/home/ina/my relays/F400 V1.KsnPara"}, {"silent", ""}, {"quit", ""}},
         {"relays"}},
        {"/FILE:/srv/relays/bay-7/F400.KsnPara",
         {{"file", "/srv/relays/bay-7/F400.KsnPara"}},
         {"srv", "bay"}},
        {"-file:/tmp/a.KsnPara /Quit", {{"FILE", "/tmp/a.KsnPara"}, {"quit", ""}}, {"tmp"}},
        {R"(-newFile:"/tmp/new file.KsnPara" -deviceModel:KSR-F400_V1.20.dm)",
         {{"newfile", "/tmp/new file.KsnPara"}, {"deviceModel", "KSR-F400_V1.20.dm"}},
         {"F400_V1.20.dm"}},
        {"-paraKey:Settings/Set/Value -paraValue:",
         {{"paraKey", "Settings/Set/Value"}, {"paraValue", ""}},
         {}},
        {"-paraValue: word -quit", {{"paraValue", ""}, {"quit", ""}}, {"word"}},
        {"-file:/first -file:/second", {{"file", "/first"}}, {}},
        {"- -quit -:x", {{"quit", ""}}, {""}},
        {"not-an-option", {{"an-option", ""}}, {"not"}},
        {R"(-serviceTrace:"/var/log/quarrow/trace with blank.csv)",
         {{"serviceTrace", "/var/log/quarrow/trace with blank.csv"}},
         {}},
        {"-TcpIp:192.168.0.10 -rasConnection", {{"tcpip", "192.168.0.10"}, {"rasconnection", ""}}, {}},
        {"-DeviceModelFolder:/opt/models -language:deu",
         {{"devicemodelfolder", "/opt/models"}, {"LANGUAGE", "deu"}},
         {"opt"}},
    };
}

} // namespace CommandLineCases
