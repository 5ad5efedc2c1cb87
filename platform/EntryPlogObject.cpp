#include "platform/EntryPlogObject.h"

#include "platform/Log.h"

EntryPlogObject::EntryPlogObject(const char* functionName) : m_FunctionName(functionName)
{
    if (Log::IsEnabled(Log::Severity::info))
        Log::Write(Log::Severity::info, nullptr, "EntryPlogObject::EntryPlogObject",
                   std::string("Entered into ") + (m_FunctionName ? m_FunctionName : ""));
}

EntryPlogObject::~EntryPlogObject()
{
    if (Log::IsEnabled(Log::Severity::info))
        Log::Write(Log::Severity::info, nullptr, "EntryPlogObject::~EntryPlogObject",
                   // Two blanks on purpose: log readers match the record as it has always been written.
                   std::string("Exited from  ") + (m_FunctionName ? m_FunctionName : ""));
}
