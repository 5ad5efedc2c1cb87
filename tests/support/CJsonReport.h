#pragma once

// What the command-line drivers of the python peers print: one JSON object with the result, the
// messages the program showed and the members the driver added, in the order added.

#include "CRecordingMessagePresenter.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A JSON string literal of the bytes (UTF-8 passes through, control characters escaped).
inline std::string Json(std::string_view text)
{
    std::string out = "\"";
    for (const unsigned char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\', out += static_cast<char>(c);
        else if (c < 0x20)
        {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        }
        else
            out += static_cast<char>(c);
    }
    return out + "\"";
}

// A JSON array of already formatted values.
inline std::string JsonArray(const std::vector<std::string>& values)
{
    std::string out = "[";
    for (const std::string& value : values)
        out += (out.size() > 1 ? ", " : "") + value;
    return out + "]";
}

// A JSON object of keys and already formatted values, in the order given.
inline std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string out = "{";
    for (const auto& [key, value] : members)
        out += (out.size() > 1 ? ", " : "") + Json(key) + ": " + value;
    return out + "}";
}

class CJsonReport
{
public:
    void Add(const std::string& key, const std::string& jsonValue)
    {
        m_Members.push_back(Json(key) + ": " + jsonValue);
    }
    void AddText(const std::string& key, std::string_view text) { Add(key, Json(text)); }
    void AddBool(const std::string& key, bool value) { Add(key, value ? "true" : "false"); }
    void Print(bool result, const CRecordingMessagePresenter& messages)
    {
        std::vector<std::string> texts;
        for (const auto& text : messages.Texts())
            texts.push_back(Json(text));
        std::cout << "{\"result\": " << (result ? "true" : "false") << ", \"messages\": " << JsonArray(texts);
        for (const auto& member : m_Members)
            std::cout << ", " << member;
        std::cout << "}\n";
    }

private:
    std::vector<std::string> m_Members;
};

// The main function of a driver: runs it with the arguments after the program name while the
// recording presenter collects the messages, then prints the report. Exit code 0 when the operation
// succeeded, 1 when it failed, 2 on a usage error (nothing printed but the usage on standard error).
template <typename Run> int RunJsonDriver(int argc, char** argv, const char* usage, Run run)
{
    CRecordingMessagePresenter messages;
    CJsonReport report;
    const int rc = run(std::vector<std::string>(argv + 1, argv + argc), report);
    if (rc == 2)
    {
        std::fprintf(stderr, "usage: %s\n", usage);
        return 2;
    }
    report.Print(rc == 0, messages);
    return rc;
}
