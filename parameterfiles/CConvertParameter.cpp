/*
 * Filters the installed device models down to those that may take over the open parameter data,
 * and carries the data across to the chosen one. Convert wraps ConvertTo, which fills a new model
 * in a local data object, pairs source and target values by path and set, and hands the result to
 * the service only after the last write has succeeded. Until that hand-over m_pModel is the source
 * model, afterwards the converted one, so the rows of deleted values are built before it. A step
 * that stops the conversion leaves through Fail, and the result lists are filled only on success.
 */
#include "parameterfiles/CConvertParameter.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "datamodel/CModelCursor.h"
#include "parameterfiles/CParameterFileHost.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "parameterfiles/CWaitIndicator.h"
#include "parameterfiles/MessageText.h"
#include "platform/Log.h"
#include "platform/MessageBox.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <cctype>
#include <exception>
#include <unordered_map>
#include <unordered_set>

namespace
{

bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Leading decimal digits; 0 when the text does not begin with one.
int LeadingNumber(std::string_view text)
{
    long long value = 0;
    for (std::size_t i = 0; i < text.size() && IsDigit(text[i]); ++i)
    {
        value = value * 10 + (text[i] - '0');
        if (value > 1'000'000'000)
            break;
    }
    return static_cast<int>(value);
}

// Where a third version part stands in the order of builds: a number before letters, so that
// "9" < "10" < "10a" < "10b" < "11" < "a" < "b". A mixed part counts by its first run of digits,
// then by its letters.
struct dt_build_key
{
    int rank = 0;
    long long number = 0;
    std::string letters;

    // Rank, number and letters decide in that order. "10" and "10a" share rank 0 and number 10, so
    // the empty letters of "10" put it first.
    bool operator<(const dt_build_key& other) const
    {
        if (rank != other.rank)
            return rank < other.rank;
        if (number != other.number)
            return number < other.number;
        return letters < other.letters;
    }
};

// Chooses one of three forms of key: "b" gives rank 1 with letters "b", "10" gives number 10
// without letters, and "b12c3" gives number 12 with letters "bc", since digits after the first run
// do not count.
dt_build_key BuildKey(std::string_view part)
{
    bool letters = false;
    bool others = false;
    for (const char c : part)
        (IsAsciiLetter(c) ? letters : others) = true;
    dt_build_key key;
    if (letters && !others)
    {
        key.rank = 1;
        key.letters = part;
        return key;
    }
    if (!letters)
    {
        key.number = LeadingNumber(part);
        return key;
    }
    // With no digit in the part the loop stops at its end, where substr still gives an empty text:
    // "a-" becomes rank 0, number 0, letters "a".
    std::size_t digit = 0;
    while (digit < part.size() && !IsDigit(part[digit]))
        ++digit;
    key.number = LeadingNumber(part.substr(digit));
    for (const char c : part)
        if (IsAsciiLetter(c))
            key.letters += c;
    return key;
}

// A value is named by its path and set: the key of the lookups that pair source and target values.
std::string ValueKey(const dt_value_entry& entry)
{
    std::string key = entry.path;
    // The zero byte keeps the two texts apart: path "ab" with set "c" and path "a" with set "bc"
    // would otherwise share a key.
    key += '\0';
    key += entry.set;
    return key;
}

const char* const FAILURE = "Failure during Parameter Converting!\n\n";

} // namespace

CConvertParameter::CConvertParameter(CParameterfileUtilities& service, CParameterFileHost& host)
    : m_Service(service), m_Host(host), m_pModel(service.GetModel())
{
}

bool CConvertParameter::IsServiceInfo() const
{
    return m_Host.IsServiceInfo();
}

// Parts after the third are dropped: "9.20.10a.4" gives 9, 20 and "10a".
void CConvertParameter::SplitVersion(std::string_view version, int& first, int& second, std::string& third)
{
    std::string_view parts[3];
    for (std::string_view& part : parts)
    {
        const std::size_t point = version.find('.');
        part = version.substr(0, point);
        // Once no point is left the rest is empty, so missing parts read as 0 or an empty text:
        // "7" gives 7, 0 and "".
        version = point == std::string_view::npos ? std::string_view() : version.substr(point + 1);
    }
    first = LeadingNumber(parts[0]);
    second = LeadingNumber(parts[1]);
    third = parts[2];
}

bool CConvertParameter::IsNewerBuild(std::string_view current, std::string_view candidate)
{
    // A build part that is missing orders against nothing.
    if (current.empty() || candidate.empty())
        return false;
    return BuildKey(current) < BuildKey(candidate);
}

// The number of words is the target's: "1 2 3" with the source "7 8" gives "7 8 3", and "1" with
// "7 8" gives "7". An empty target stays empty whatever the source holds.
std::string CConvertParameter::MergeValueWords(std::string_view target, std::string_view source)
{
    // Each blank ends a word; a blank at the very end leaves no empty word after it.
    const auto words = [](std::string_view text)
    {
        std::vector<std::string_view> list;
        std::size_t start = 0;
        while (start < text.size())
        {
            const std::size_t blank = text.find(' ', start);
            if (blank == std::string_view::npos)
            {
                list.push_back(text.substr(start));
                break;
            }
            list.push_back(text.substr(start, blank - start));
            start = blank + 1;
        }
        return list;
    };
    const std::vector<std::string_view> targetWords = words(target);
    const std::vector<std::string_view> sourceWords = words(source);
    std::string merged;
    for (std::size_t i = 0; i < targetWords.size(); ++i)
    {
        if (!merged.empty())
            merged += ' ';
        merged += i < sourceWords.size() ? sourceWords[i] : targetWords[i];
    }
    return merged;
}

bool CConvertParameter::FindValueEntry(const std::vector<dt_value_entry>& list, std::string_view path,
                                       dt_value_entry& entry)
{
    // The set is not compared, so of several sets with this path the first wins; entry stays as it
    // was when none matches.
    for (const dt_value_entry& candidate : list)
    {
        if (candidate.path == path)
        {
            entry = candidate;
            return true;
        }
    }
    return false;
}

bool CConvertParameter::GetNewerDeviceModels(std::vector<dt_device_model_file>& list)
{
    list.clear();
    std::string device;
    std::string version;
    std::string syntax;
    // ListModelsOfType takes an empty type for all types, so a header without a device type has to
    // end here.
    if (m_pModel == nullptr || !m_pModel->GetParameterFileHeader(device, version, syntax) || device.empty())
        return false;
    int first = 0;
    int second = 0;
    std::string third;
    SplitVersion(version, first, second, third);

    std::vector<dt_device_model_file> installed;
    m_Service.GetRepository().ListModelsOfType(m_Service.GetDeviceModelFolder(), installed, device);
    for (dt_device_model_file& file : installed)
    {
        int fileFirst = 0;
        int fileSecond = 0;
        std::string fileThird;
        SplitVersion(file.version, fileFirst, fileSecond, fileThird);
        // An equal version text counts even without a third part, which IsNewerBuild alone would
        // refuse. From "9.20.10", "9.30.1" passes by its second number and "9.20.10a" by its
        // build, while "9.19.50" and "9.20.9" do not.
        if (file.version == version || fileFirst > first || (fileFirst == first && fileSecond > second) ||
            (fileFirst == first && fileSecond == second && IsNewerBuild(third, fileThird)))
            list.push_back(std::move(file));
    }
    return !list.empty();
}

bool CConvertParameter::GetRowTexts(const dt_value_entry& entry, std::string& displayName,
                                    std::string& displayValue, std::string& parameterPath)
{
    // The raw texts go in first, so a false return still leaves something to show.
    displayName = entry.path;
    displayValue = entry.value;
    parameterPath.clear();
    if (m_pModel == nullptr)
        return false;
    parameterPath = m_pModel->GetParameterFilePath(entry.path, entry.set);
    if (parameterPath.empty())
        return false;
    dt_parameter_info descriptor;
    // Here a false return comes with parameterPath already set; BuildSourceRows goes by that path,
    // not by the result.
    if (!m_pModel->GetParameter(entry.path, true, descriptor, entry.set, "") || descriptor.view == "hidden")
        return false;
    const CDeviceData data(m_pModel, parameterPath);
    displayName =
        data.GetMenuPathText() + data.GetDisplayName(descriptor.shortText, descriptor.modelPath, false);
    displayValue = data.FormatValue(descriptor, entry.value);
    return true;
}

void CConvertParameter::BuildSourceRows(const std::vector<dt_value_entry>& values,
                                        std::vector<dt_convert_row>& rows)
{
    const bool serviceInfo = IsServiceInfo();
    for (const dt_value_entry& value : values)
    {
        dt_convert_row row{value, {}, {}};
        std::string parameterPath;
        GetRowTexts(value, row.displayName, row.displayValue, parameterPath);
        // A path that is not empty proves that m_pModel is not null, because GetRowTexts clears
        // the path before it tests the model.
        if (serviceInfo || (!parameterPath.empty() && m_pModel->IsAvailable(parameterPath)))
            rows.push_back(std::move(row));
    }
}

bool CConvertParameter::Fail(const std::string& reason) const
{
    LOG_ERROR_(this) << "Conversion stopped: " << reason;
    ShowMessage(FAILURE + reason);
    return false;
}

bool CConvertParameter::Convert(const dt_device_model_file& target)
{
    const CWaitIndicator wait(m_Host, LoadString(IDS_CONVERT_PARAMETERFILE));
    // Node positions into the current model stay valid: on failure it is still the current one.
    const pug::xml_node cursor = CModelCursor::Shared().Get();
    bool converted = false;
    // A standard exception from ConvertTo ends as a shown message and false, just as a refused
    // step does, so the caller has one kind of failure to handle.
    try
    {
        converted = ConvertTo(target);
    }
    catch (const std::exception& e)
    {
        converted = Fail(
            MessageText::Format("Unexpected error: %s\n\nThe parameter data was not converted.", {e.what()}));
    }
    // After success the cursor is left alone: the saved position belongs to the replaced model.
    if (!converted)
        CModelCursor::Shared().Set(cursor);
    return converted;
}

bool CConvertParameter::ConvertTo(const dt_device_model_file& target)
{
    if (m_pModel == nullptr || !m_pModel->HasParameterDocument())
        return Fail("No parameter data is open.");
    const std::string notConverted = "\n\nThe parameter data was not converted.";

    // What the target needs of the source is copied out first; the source model itself stays
    // until the converted data replaces it.
    std::vector<dt_value_entry> sourceValues;
    m_pModel->GetAllValuesWithoutSignature(sourceValues, true);
    std::string pageName;
    std::string page;
    const bool hasPage = m_Service.GetSLVP(pageName, page);
    std::string sourceDevice;
    std::string sourceVersion;
    std::string sourceSyntax;
    m_pModel->GetParameterFileHeader(sourceDevice, sourceVersion, sourceSyntax);
    const std::string typeCode = m_pModel->GetTypeCode();

    CParameterfileUtilities::dt_new_parameter_data data;
    dt_load_result loaded;
    if (!m_Service.PrepareNewParameterData(target, data, loaded))
    {
        if (!loaded.text.empty())
            return Fail(MessageText::Format("The device model could not be loaded:\n'%s'\n\n%s",
                                            {target.fullPath.string(), loaded.text}) +
                        notConverted);
        return Fail(MessageText::Format("No parameter data could be made from the device model:\n'%s'",
                                        {target.fullPath.string()}) +
                    notConverted);
    }
    // The target model belongs to the local data object, so this reference is for use before
    // AdoptNewParameterData only.
    CDataModelToHMI& model = *data.repository.GetFirstMember();
    // A type code that the target does not take is only logged; the conversion goes on.
    if (!typeCode.empty() && !model.ApplyTypeCode(typeCode))
    {
        LOG_WARNING_(this) << "The type code " << typeCode << " does not apply to " << target.fileName;
    }
    if (hasPage)
        m_Service.ApplySingleLinePage(data, pageName, page);
    model.ApplyDependencies(false);
    model.SetParameterOrigin(1);

    std::vector<dt_value_entry> targetValues;
    // Listed after the type code, the page and the dependencies, so the comparison and the
    // defaults used below start from that state.
    model.GetAllValuesWithoutSignature(targetValues, true);
    // Holds positions in targetValues, which keeps its size from here on. emplace ignores a key
    // that is already there, so the first of two equal entries counts.
    std::unordered_map<std::string, std::size_t> targetIndex;
    targetIndex.reserve(targetValues.size());
    for (std::size_t i = 0; i < targetValues.size(); ++i)
        targetIndex.emplace(ValueKey(targetValues[i]), i);
    std::unordered_set<std::string> sourceKeys;
    sourceKeys.reserve(sourceValues.size());
    for (const dt_value_entry& value : sourceValues)
        sourceKeys.insert(ValueKey(value));

    const auto writeRefused = [&](const dt_value_entry& value, const std::string& text)
    {
        return Fail(MessageText::Format(
                        "A value could not be written into the new parameter data.\n\nDetails:\nValue "
                        "Path\t = %s\nSet Number\t = %s\nValue\t = %s",
                        {value.path, value.set, text}) +
                    notConverted);
    };

    std::vector<dt_value_entry> added;
    for (dt_value_entry& value : targetValues)
    {
        if (sourceKeys.count(ValueKey(value)) != 0)
            continue;
        LOG_DEBUG << "New setting in target DM: " << value.path;
        std::string once;
        if (model.GetConvertOnceNA(value.path, once))
        {
            if (!model.SetParameter(once, value.path, value.set, "", ""))
                return writeRefused(value, once);
            // The added list has to report what was written, not the value read before.
            value.value = once;
        }
        added.push_back(value);
    }

    std::vector<dt_value_entry> deleted;
    std::vector<dt_value_entry> reset;
    std::int32_t count = 0;
    for (const dt_value_entry& value : sourceValues)
    {
        const auto found = targetIndex.find(ValueKey(value));
        if (found == targetIndex.end())
        {
            deleted.push_back(value);
            continue;
        }
        const dt_value_entry& targetValue = targetValues[found->second];
        // A value that is the target's already needs no write (the document's empty section
        // elements, which hold no value, are among them).
        const std::string merged = MergeValueWords(targetValue.value, value.value);
        // With target "1 0" and source "5" the merged text "5 0" is written; with source "1" it is
        // "1 0" again and the write is skipped.
        if (merged != targetValue.value && !model.SetParameter(merged, value.path, value.set, "", ""))
            return writeRefused(value, merged);
        dt_parameter_info descriptor;
        model.GetParameter(value.path, true, descriptor, value.set, "");
        // The descriptor was read after the write, so it judges the carried-over value. All three
        // must hold: an implausible value that has a view path, or whose module is not installed,
        // stays as carried over.
        if (descriptor.implausible && descriptor.moduleInstalled && descriptor.viewPath.empty())
        {
            if (!model.SetParameter(targetValue.value, value.path, value.set, "", ""))
                return writeRefused(value, targetValue.value);
            // The default is tested as well: if it is implausible too, the whole conversion stops.
            if (model.IsValueImplausible(value.path, value.set, ""))
                return Fail(
                    MessageText::Format("Reset default for an implausible and invisible value fails.\nThe "
                                        "default value is also implausible!\n\nDetails:\nValue Path\t = "
                                        "%s\nSet Number\t = %s\nImplausible Default\t = %s",
                                        {value.path, value.set, targetValue.value}));
            // The entry put into the list is the source's, so it shows the value that was given
            // up.
            reset.push_back(value);
        }
        // Counts values that were written, already equal or reset, so count plus the deleted ones
        // equals the number of source values.
        ++count;
    }

    // Every step succeeded. Only the deleted values are shown with the source's texts: their rows
    // come from the source model while it is still there.
    BuildSourceRows(deleted, m_SourceRows);
    // The converted data becomes the current document.
    m_AddedValues.insert(m_AddedValues.end(), added.begin(), added.end());
    m_DeletedValues.insert(m_DeletedValues.end(), deleted.begin(), deleted.end());
    m_ResetValues.insert(m_ResetValues.end(), reset.begin(), reset.end());
    m_ConvertedCount += count;
    m_SourceVersion = sourceVersion;
    m_TargetType = target.type;
    m_TargetVersion = target.version;
    m_Service.AdoptNewParameterData(data);
    // Read again at once, because everything from here on, including GetModel for the result
    // display, must mean the converted model.
    m_pModel = m_Service.GetModel();
    LOG_INFO_(this) << "Parameter data of " << sourceDevice << " converted from version " << sourceVersion
                    << " to " << target.version << ": " << count << " values carried over, " << added.size()
                    << " added, " << deleted.size() << " deleted, " << reset.size() << " reset";

    m_Host.Disconnect();
    m_Host.CloseAllDocuments();
    m_pModel->ApplyDependencies(false);
    m_Host.RebuildTree();
    if (m_Host.SearchImplausibleValues(false, true))
        m_Host.CheckTypeCodePlausibility(m_pModel->GetImplausibleValues());
    // Passes the converter itself, so the lists, versions and count must be filled before this
    // call.
    m_Host.ShowConvertResult(*this);
    return true;
}
