#pragma once

// The single-line diagram value dialog without its window: the single-line that is current when
// it opens, a page file the user chooses (a generic container holding "Slvp.xml"), the switchgear
// rows, the preview picture and the error panel of each decode, the check of the chosen page
// against the current one (which switchgears change their type), and Apply: the page stored as
// the edited single-line and the parameter written as the dialog always did.

#include "datamodel/SlvpTypes.h"
#include "platform/BitmapFile.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CDataModelToHMI;
class CEditedValueList;
class CSLVP_Decoder;

// What the dialog needs of the parameter-file service and the application.
class CSingleLineHost
{
public:
    virtual ~CSingleLineHost() = default;
    virtual CDataModelToHMI* GetModel() const = 0;
    // The current single-line (edited copy, parameter container or model folder); false for none.
    virtual bool GetSLVP(std::string& name, std::string& text) = 0;
    virtual void SetEditedSLVP(std::string_view name, std::string_view text) = 0;
    virtual void SetParametersModified() = 0;

protected:
    CSingleLineHost() = default;
    CSingleLineHost(const CSingleLineHost&) = default;
    CSingleLineHost& operator=(const CSingleLineHost&) = default;
};

// One row of the switchgear list, or of the differences list (with the current page's entry).
struct dt_switchgear_row
{
    std::string number;
    std::string name;
    std::string type;
    std::string oldName;
    std::string oldType;
};

// The preview: the inflated bitmap file and its reader, or none.
struct dt_slvp_preview
{
    dt_slvp_preview() = default;
    // The reader looks into the bytes: a copy would look into the original's.
    dt_slvp_preview(const dt_slvp_preview&) = delete;
    dt_slvp_preview& operator=(const dt_slvp_preview&) = delete;

    std::string bytes;
    CBitmapFile bitmap;
    bool valid = false;
};

class CEditFileParameterLogic
{
public:
    // An inflated preview larger than this is no preview.
    static constexpr std::size_t MAX_PREVIEW_BYTES = std::size_t{16} << 20;
    static constexpr int FILE_KIND_SINGLE_LINE = 7;

    CEditFileParameterLogic(CSingleLineHost& host, bool editable);
    ~CEditFileParameterLogic();
    CEditFileParameterLogic(const CEditFileParameterLogic&) = delete;
    CEditFileParameterLogic& operator=(const CEditFileParameterLogic&) = delete;

    // Loads the current single-line; its entries become the ones a chosen page is checked against.
    void Open();
    // Decodes a page text; the rows, preview and errors follow the decode.
    void LoadSingleLine(std::string_view text);
    // A chosen page file: true when its "Slvp.xml" was read (it may still fail to decode). The
    // name becomes the file name without folder and extension.
    bool ChooseFile(const std::filesystem::path& path);
    // After a chosen page decoded: true when the differences dialog is to be shown; typeChanged
    // tells whether a switchgear of both pages changes its type.
    bool NeedsDifferences(bool& typeChanged) const;
    std::vector<dt_switchgear_row> GetDifferenceRows() const;

    // Apply: asks whether to replace the single-line; on Yes the page is stored and the parameter
    // written (false for any other answer).
    bool Apply(CEditedValueList& list);

    bool IsEditable() const { return m_bEditable; }
    bool IsLoaded() const { return m_bLoaded; }
    bool IsApplyEnabled() const { return m_bApplyEnabled; }
    bool HasDecoder() const { return m_pDecoder != nullptr; }
    const std::string& GetShownName() const { return m_ShownName; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetText() const { return m_Text; }
    const std::vector<dt_switchgear_row>& GetSwitchgearRows() const { return m_Rows; }
    const dt_slvp_preview& GetPreview() const { return m_Preview; }
    const std::string& GetErrorText() const { return m_ErrorText; }
    // The error signs and "Invalid Single-line Diagram File!" stand beside the panel.
    bool ShowsErrorSigns() const { return m_bErrorSigns; }
    std::string GetErrorLine() const;

    // The page's rows: one per switchgear of the decode, filled from the entries that refer to it
    // (a leading "/" of a ref left out; the last entry wins).
    static std::vector<dt_switchgear_row> FillRows(const std::vector<dt_switchgear_data>& modules,
                                                   const std::vector<dt_page_element>& entries,
                                                   const std::vector<dt_page_element>* current);
    // The error panel of a decode.
    static std::string FormatErrors(bool loaded, const dt_slvp_data& data);
    // The preview from the text of the page's preview section: Base64 read by the XML-RPC kit,
    // inflated up to MAX_PREVIEW_BYTES, and read as a bitmap only when it lies within its bytes.
    static bool DecodePreview(std::string_view base64, dt_slvp_preview& preview);
    // Page entries a chosen page is checked against.
    static bool CheckSwitchgearChanges(const std::vector<dt_page_element>& chosen,
                                       const std::vector<dt_page_element>& current, bool& typeChanged);

private:
    CSingleLineHost& m_Host;
    bool m_bEditable;
    std::unique_ptr<CSLVP_Decoder> m_pDecoder;
    dt_slvp_data m_Data;
    bool m_bLoaded = false;
    bool m_bApplyEnabled = false;
    bool m_bErrorSigns = false;
    std::string m_Name;
    std::string m_ShownName;
    std::string m_Text;
    std::vector<dt_page_element> m_CurrentEntries;
    std::vector<dt_switchgear_row> m_Rows;
    dt_slvp_preview m_Preview;
    std::string m_ErrorText;
};
