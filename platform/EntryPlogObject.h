#pragma once

// Writes "Entered into <name>" when built and "Exited from  <name>" when destroyed, as INFO records.
class EntryPlogObject
{
public:
    explicit EntryPlogObject(const char* functionName);
    EntryPlogObject(const EntryPlogObject&) = delete;
    EntryPlogObject& operator=(const EntryPlogObject&) = delete;
    ~EntryPlogObject();

private:
    const char* m_FunctionName;
};
