#pragma once

// The single-line page decoder. A page text (checksummed XML of root type "slvp", made by the
// single-line editing tool and kept in parameter files, device containers and the device) is
// checked against the current device model: intact, of a supported syntax, every switchgear bound
// to a switchgear module of the model, every state and value element bound to a suitable
// parameter. The decoder then hands out the matched switchgears, the preview picture and, on
// request, writes what the switchgears imply into the parameter document.
//
// One decoder serves one text: construct it with the model, Load once, then read or resolve.
// Every failing load leaves a message in the result's error text.

#include "datamodel/SlvpTypes.h"
#include "platform/XmlKit.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;

class CSLVP_Decoder
{
public:
    // The model is not owned and may be null (every load then fails).
    explicit CSLVP_Decoder(CDataModelToHMI* model) : m_pModel(model) {}
    CSLVP_Decoder(const CSLVP_Decoder&) = delete;
    CSLVP_Decoder& operator=(const CSLVP_Decoder&) = delete;
    ~CSLVP_Decoder();

    static constexpr int SYNTAX_MINIMUM = 1;
    static constexpr int SYNTAX_MAXIMUM = 1;

    bool Load(std::string_view text);
    dt_slvp_data GetSwitchgearData() const { return m_Result; }
    // The "data" attribute of the preview section: Base64 of a zlib-compressed bitmap file, passed
    // on as it is. False when the page has no preview section.
    bool GetPreviewData(std::string& data) const;
    // Writes the names, switchgear types, module selections (when asked) and text overrides of the
    // page into the model, in set "0"; modules the page leaves out get the first type of their list.
    dt_slvp_resolve_result ResolveSwitchgears(bool applyModuleSelections);

    // False when the element lacks the attribute; otherwise true unless the value is empty and
    // empty values are not allowed. The text is empty after a false result.
    static bool GetAttributeValue(pug::xml_node element, const char* name, std::string& value,
                                  bool allowEmpty);

private:
    // The first child of the root whose "type" is the given one.
    pug::xml_node FindSection(std::string_view type) const;
    void ReadSwitchgears();
    bool MatchSwitchgears();
    bool CheckPageElements();
    bool Fail(std::string message);

    CDataModelToHMI* m_pModel;
    std::unique_ptr<pug::xml_document> m_pDocument;
    pug::xml_node m_Root;
    std::string m_Text;
    std::vector<dt_element_ref> m_Elements;
    std::vector<dt_switchgear_data> m_Modules;
    dt_slvp_data m_Result;
};
