/*
 * Holds the state behind the dialog that replaces the single-line diagram. Open decodes the page
 * in use and remembers its switchgears. ChooseFile takes a page from a container file through the
 * same LoadSingleLine, after which the differences between both can be listed. Apply resolves the
 * last decoded page against the model, hands its name and text to the host and updates the
 * selected row of the list.
 */
#include "dialogs/CEditFileParameterLogic.h"

#include "containers/CGenericContainer.h"
#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CSLVP_Decoder.h"
#include "datamodel/ZlibHelpers.h"
#include "dialogs/CEditedValueList.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "platform/xmlrpc/XmlRpcBase64.h"

#include <span>

namespace
{

// Replaces one placeholder only, and "%d" only when there is no "%s". Numbers arrive already as
// text, so both are handled alike.
std::string Format(std::uint32_t id, std::string_view value)
{
    std::string text = LoadString(id);
    if (const std::size_t at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, value);
    else if (const std::size_t d = text.find("%d"); d != std::string::npos)
        text.replace(d, 2, value);
    return text;
}

// Page refs may begin with a slash while module names are compared without one, so "/A" matches
// the module "A".
std::string_view WithoutLeadingSlash(std::string_view ref)
{
    if (!ref.empty() && ref.front() == '/')
        ref.remove_prefix(1);
    return ref;
}

} // namespace

CEditFileParameterLogic::CEditFileParameterLogic(CSingleLineHost& host, bool editable)
    : m_Host(host), m_bEditable(editable)
{
}

CEditFileParameterLogic::~CEditFileParameterLogic() = default;

// Only a page that decoded becomes the base for the later comparison. Otherwise m_CurrentEntries
// is not filled here.
void CEditFileParameterLogic::Open()
{
    std::string name;
    std::string text;
    if (m_Host.GetSLVP(name, text))
    {
        m_ShownName = name;
        LoadSingleLine(text);
        if (m_bLoaded)
            m_CurrentEntries = m_Data.switchgears;
    }
    // The current single-line's decode shows its errors, but not as a failure of the user's.
    m_bErrorSigns = false;
    m_bApplyEnabled = false;
}

// Each load gets a fresh decoder, which is kept because Apply resolves through it later. Rows,
// preview and error text are all rebuilt from this decode, also when it failed.
void CEditFileParameterLogic::LoadSingleLine(std::string_view text)
{
    m_pDecoder = std::make_unique<CSLVP_Decoder>(m_Host.GetModel());
    m_bLoaded = m_pDecoder->Load(text);
    m_Data = m_pDecoder->GetSwitchgearData();
    m_Rows = FillRows(m_Data.modules, m_Data.switchgears, nullptr);
    std::string preview;
    // Reset first, because the decoder may have no preview and the one of the previous page must
    // not stay visible.
    m_Preview.valid = false;
    if (m_pDecoder->GetPreviewData(preview))
        DecodePreview(preview, m_Preview);
    m_ErrorText = FormatErrors(m_bLoaded, m_Data);
    m_bErrorSigns = !m_bLoaded;
}

// Returns whether the page text could be read, not whether it decoded. A readable but invalid page
// returns true with m_bApplyEnabled false.
bool CEditFileParameterLogic::ChooseFile(const std::filesystem::path& path)
{
    m_Rows.clear();
    m_bLoaded = false;
    CGenericContainer container;
    std::string text;
    const bool read = container.OpenContainer(path) && container.GetFileData("Slvp.xml", text);
    if (read)
    {
        LoadSingleLine(text);
    }
    else
    {
        m_Preview.valid = false;
        m_ErrorText = container.GetErrorText();
        m_bErrorSigns = true;
    }
    m_ShownName = path.stem().string();
    // m_Name and m_Text, which Apply hands to the host, change only for a page that decoded. The
    // shown name follows the chosen file in either case.
    if (m_bLoaded)
    {
        m_Name = m_ShownName;
        m_Text = text;
    }
    m_bApplyEnabled = m_bLoaded;
    return read;
}

std::string CEditFileParameterLogic::GetErrorLine() const
{
    return Format(IDS_INVALID_FILE_OF_KIND, "Single-line Diagram");
}

bool CEditFileParameterLogic::NeedsDifferences(bool& typeChanged) const
{
    return CheckSwitchgearChanges(m_Data.switchgears, m_CurrentEntries, typeChanged);
}

bool CEditFileParameterLogic::CheckSwitchgearChanges(const std::vector<dt_page_element>& chosen,
                                                     const std::vector<dt_page_element>& current,
                                                     bool& typeChanged)
{
    // Differences are needed when a shared ref changed its type, when no ref is shared or when the
    // counts differ. Two empty lists share nothing and therefore also return true. Refs are
    // compared here as they stand, with any leading slash.
    typeChanged = false;
    bool match = false;
    for (const dt_page_element& next : chosen)
        for (const dt_page_element& now : current)
            if (next.element.ref == now.element.ref)
            {
                match = true;
                if (next.element.sgType != now.element.sgType)
                    typeChanged = true;
            }
    return typeChanged || !match || chosen.size() != current.size();
}

std::vector<dt_switchgear_row> CEditFileParameterLogic::GetDifferenceRows() const
{
    return FillRows(m_Data.modules, m_Data.switchgears, &m_CurrentEntries);
}

// Makes one row per module, numbered from 1. A module that no entry refers to keeps an empty name
// and type, and if several entries match, the last one is shown. The old columns are filled only
// when current is given.
std::vector<dt_switchgear_row>
CEditFileParameterLogic::FillRows(const std::vector<dt_switchgear_data>& modules,
                                  const std::vector<dt_page_element>& entries,
                                  const std::vector<dt_page_element>* current)
{
    std::vector<dt_switchgear_row> rows;
    rows.reserve(modules.size());
    for (std::size_t i = 0; i < modules.size(); ++i)
    {
        dt_switchgear_row row;
        row.number = Format(IDS_SWITCHGEAR_NUMBER, std::to_string(i + 1));
        for (const dt_page_element& entry : entries)
            if (WithoutLeadingSlash(entry.element.ref) == modules[i].moduleName)
            {
                row.name = entry.element.name;
                row.type = entry.typeText;
            }
        if (current != nullptr)
            for (const dt_page_element& entry : *current)
                if (WithoutLeadingSlash(entry.element.ref) == modules[i].moduleName)
                {
                    row.oldName = entry.element.name;
                    row.oldType = entry.typeText;
                }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string CEditFileParameterLogic::FormatErrors(bool loaded, const dt_slvp_data& data)
{
    std::string text;
    // The decoder's own error text is used only when the load failed. Entries without an instance
    // or a type path are listed even for a loaded page, so there can be text here while the error
    // signs are off.
    if (!loaded && !data.errorText.empty())
        text = data.errorText;
    for (const dt_page_element& entry : data.switchgears)
    {
        const bool typeFound = !entry.typeParameterPath.empty();
        if (entry.instanceFound && typeFound)
            continue;
        text += LoadString(IDS_COLUMN_NAME) + ": " + entry.element.name + " (" + entry.element.ref + ");   " +
                LoadString(IDS_COLUMN_TYPE) + ": " + entry.element.sgType + "\r\n" +
                LoadString(IDS_COLUMN_ERROR) + ": " + entry.message + "\r\n";
    }
    return text;
}

// Undoes base64, then zlib, then reads the bitmap. The inflated size is capped at
// MAX_PREVIEW_BYTES, so a small page cannot demand unlimited memory. The valid flag is set only
// when all three steps succeed.
bool CEditFileParameterLogic::DecodePreview(std::string_view base64, dt_slvp_preview& preview)
{
    preview.valid = false;
    preview.bytes.clear();
    std::vector<unsigned char> compressed;
    if (!XmlRpc::XmlRpcBase64::decode(base64, compressed) || compressed.empty())
        return false;
    // Inflated straight into the preview's bytes: a copy would cost as much as the inflate.
    if (!ZlibInflate(std::string(compressed.begin(), compressed.end()), preview.bytes, MAX_PREVIEW_BYTES))
    {
        // A failed inflate leaves the part it had already written, so that part is removed.
        preview.bytes.clear();
        return false;
    }
    // The span only views preview.bytes and copies nothing.
    preview.valid = preview.bitmap.Read(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(preview.bytes.data()), preview.bytes.size()));
    return preview.valid;
}

// Returns false only when the question is not answered with yes, and nothing has been changed by
// then.
bool CEditFileParameterLogic::Apply(CEditedValueList& list)
{
    if (ShowMessage(LoadString(IDS_REPLACE_SINGLE_LINE_QUESTION), MessageButtons::yes_no,
                    MessageIcon::question) != MessageAnswer::yes)
        return false;
    if (m_pDecoder != nullptr)
    {
        m_pDecoder->ResolveSwitchgears(true);
        m_Host.SetEditedSLVP(m_Name, m_Text);
        m_Host.SetParametersModified();
    }
    CDataModelToHMI* model = m_Host.GetModel();
    const int row = list.GetSelectedRow();
    dt_parameter_info* d = list.GetRowDescriptor(row);
    // The page has already been handed over at this point, so a missing model or row skips only
    // the list update and still counts as applied.
    if (model == nullptr || d == nullptr)
        return true;
    model->SetParameter(m_Name, d->valuePath, d->setNumber, d->viewPath, d->mode);
    d->value = d->defaultValue;
    model->SetParameter(d->value, d->valuePath, d->setNumber, d->viewPath, d->mode);
    d->changed = true;
    list.UpdateRow(row, *d);
    return true;
}
