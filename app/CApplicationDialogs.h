#pragma once

// The dialogs that the application's commands open and that live above it: the device family
// sheet of File New, the device configuration of command 32862, the project engineering dialog
// of the tree's project-engineering entries and the comparison and copy of parameter sets. The windowed
// program implements them (dialogs/ui) and hands them to the application in main.cpp; without them
// (unattended runs) the commands do nothing. Each runs modally on the user-interface thread.

// An open project engineering dialog, to which the application routes its commands 32922 (edit the
// selected value) and 32933 (copy its service information).
class CProjectEngineeringCommands
{
public:
    virtual ~CProjectEngineeringCommands() = default;
    virtual void OnEditValue() = 0;
    virtual void CopyServiceInfo() = 0;

protected:
    CProjectEngineeringCommands() = default;
    CProjectEngineeringCommands(const CProjectEngineeringCommands&) = default;
    CProjectEngineeringCommands& operator=(const CProjectEngineeringCommands&) = default;
};

class CApplicationDialogs
{
public:
    virtual ~CApplicationDialogs() = default;

    // "Create a new Parameter File for Device Family", after the document was closed.
    virtual void RunNewFileSheet() = 0;
    // "Modify Device Configuration" of the loaded data.
    virtual void RunDeviceConfiguration() = 0;
    // The project-engineering values of the tree's selected entry.
    virtual void RunProjectEngineering() = 0;
    // "Compare Parameter Sets" and "Copy Parameter Sets" with the set to preselect (0: none).
    virtual void RunCompareParameterSets(int setNumber) = 0;
    virtual void RunCopyParameterSets(int setNumber) = 0;
    // "Compare current Parameter Data with a Parameter File".
    virtual void RunCompareWithFile() = 0;

protected:
    CApplicationDialogs() = default;
    CApplicationDialogs(const CApplicationDialogs&) = default;
    CApplicationDialogs& operator=(const CApplicationDialogs&) = default;
};
