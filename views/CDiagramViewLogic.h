#pragma once

// What the gauge, phasor and histogram views share without a window: the node whose entries they
// found, the value keys they read in one device call per refresh, whether the last read
// succeeded, and the walks over a node's entries. A read waits for the device while the user's
// messages go on: the view may be gone when it returns, and then nothing of it is touched.

#include "datamodel/DataModelTypes.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;
class CViewHost;

class CDiagramViewLogic
{
public:
    explicit CDiagramViewLogic(CViewHost& host);
    virtual ~CDiagramViewLogic();
    CDiagramViewLogic(const CDiagramViewLogic&) = delete;
    CDiagramViewLogic& operator=(const CDiagramViewLogic&) = delete;

    // The keys read from the device, without the model's root; empty until the entries were found.
    const std::vector<std::string>& GetValueKeys() const { return m_ValueKeys; }
    // The node whose entries were found; empty until then.
    const std::string& GetNodePath() const { return m_strNodePath; }
    bool IsReading() const { return m_bReading; }
    // Whether the last read succeeded; a view shows its values greyed while it did not.
    bool IsLive() const { return m_bLive; }

    enum class ReadResult
    {
        noKeys, // nothing to read: no device call was made
        failed, // the device could not be asked; the values are "?"
        read,
        gone, // the view went while the read waited: touch nothing
    };

protected:
    // One device call for the value keys, one text per key.
    ReadResult ReadValues(std::vector<std::string>& values);
    // One device call for other keys (a measured value the view needs besides its own).
    ReadResult ReadKeys(const std::vector<std::string>& keys, std::vector<std::string>& values);

    // The element whose entries a diagram node lists: its child of that name when it is a diagram
    // structure, else the node itself as an entry list (type then "entryList").
    static std::string GetEntryElement(const CDataModelToHMI& model, const std::string& nodePath,
                                       std::string_view child, std::string& type);
    // The entries of the element that are not hidden, in model order.
    static std::vector<dt_parameter_info> GetKeptEntries(CDataModelToHMI& model, const std::string& element,
                                                         std::string_view type);
    // The element names of the entries of the node's entry list that are not hidden (the walk of
    // the data tests the value list's menu asks for).
    static std::vector<std::string> GetKeptListNames(CDataModelToHMI& model, const std::string& nodePath);

    CViewHost& m_Host;
    std::vector<std::string> m_ValueKeys;
    std::string m_strNodePath;
    bool m_bLive = false;

private:
    std::shared_ptr<bool> m_pAlive = std::make_shared<bool>(true);
    bool m_bReading = false;
};
