#pragma once

// Sets or removes environment variables for the life of the object and puts the old values back
// afterwards, so a test can point XDG_CONFIG_HOME and the like at its own folder.

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

class CScopedEnvironment
{
public:
    CScopedEnvironment() = default;
    CScopedEnvironment(const CScopedEnvironment&) = delete;
    CScopedEnvironment& operator=(const CScopedEnvironment&) = delete;
    ~CScopedEnvironment()
    {
        for (const auto& [name, value] : m_Saved)
        {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

    void Set(const std::string& name, const std::string& value)
    {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name)
    {
        Save(name);
        ::unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name)
    {
        if (m_Saved.count(name) != 0)
            return;
        const char* value = std::getenv(name.c_str());
        m_Saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> m_Saved;
};
