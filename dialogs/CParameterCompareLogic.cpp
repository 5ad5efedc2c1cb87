/*
 * Works out which parameter values differ between two sets of one model or between the current
 * data and a parameter file, copies sets, and turns results into display rows and print lines.
 * Both comparisons walk two leaf cursors in step while the keys agree, then collect what is left
 * and pair it by key. Differing pairs are formatted through the models' descriptors and kept in
 * m_Rows, which the print methods read. Values chosen from a file wait in m_Pending until
 * ApplyPending writes them to the current model.
 */
#include "dialogs/CParameterCompareLogic.h"

#include "datamodel/CDataModelToHMI.h"
#include "datamodel/CDeviceData.h"
#include "datamodel/CLeafCursor.h"
#include "datamodel/SearchWalkers.h"
#include "parameterfiles/CParameterfileUtilities.h"
#include "parameterfiles/MessageText.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace
{

// A value's key: its path without the trailing "/" of a text, and its set number where both
// sides hold several sets.
struct dt_value_key
{
    // Both members are views into a dt_value_entry, so a key is valid only while that entry stays
    // in place and unchanged.
    std::string_view path;
    std::string_view set;

    bool operator==(const dt_value_key&) const = default;
};

struct dt_value_key_hash
{
    std::size_t operator()(const dt_value_key& key) const
    {
        // The factor keeps a path and a set of equal text from cancelling to 0 in the XOR.
        const std::hash<std::string_view> hash;
        return hash(key.path) ^ (hash(key.set) * 31);
    }
};

dt_value_key KeyOf(const dt_value_entry& entry, bool bySet)
{
    std::string_view path = entry.path;
    if (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    return {path, bySet ? std::string_view(entry.set) : std::string_view()};
}

// The menu path and display name of a file-compare row; a value the model does not describe
// (only the service information lists it) is named by its path.
std::string RowName(const CDeviceData& data, const dt_parameter_info& descriptor, const dt_value_entry& entry)
{
    std::string name =
        data.GetMenuPathText() + data.GetDisplayName(descriptor.shortText, descriptor.modelPath, false);
    return name.empty() ? CDataModelToHMI::StripTrailingSlash(entry.path) : name;
}

// Hands each entry of `first` with its partner in `second` (null for none) to `pair`, then each
// entry of `second` left without a partner to `alone`.
template <typename Pair, typename Alone>
void ForEachPair(const std::vector<dt_value_entry>& first, const std::vector<dt_value_entry>& second,
                 bool bySet, Pair pair, Alone alone)
{
    const std::vector<std::size_t> partners = CompareLists::PairByKey(first, second, bySet);
    // Indexed by positions in `second`; without these marks an entry already handed over as a
    // partner would reach `alone` as well.
    std::vector<bool> paired(second.size(), false);
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        const dt_value_entry* partner = nullptr;
        if (partners[i] != CompareLists::NO_PARTNER)
        {
            paired[partners[i]] = true;
            partner = &second[partners[i]];
        }
        pair(first[i], partner);
    }
    for (std::size_t i = 0; i < second.size(); ++i)
        if (!paired[i])
            alone(second[i]);
}

// To the cursor's next value of the set ("": of any set).
bool NextOfSet(CLeafCursor& cursor, std::string_view set)
{
    while (cursor.Next())
        if (set.empty() || cursor.Set() == set)
            return true;
    return false;
}

std::string SetName(int set)
{
    return MessageText::Format(LoadString(IDS_PARAMETER_SET_NUMBER), {std::to_string(set)});
}

// The tokens of a value text go, in order, into the descriptor's adaptive values.
void PutTokens(dt_parameter_info& descriptor, std::string_view text)
{
    // Surplus tokens are dropped and values without a token keep what they had: "1 2 3" put into
    // two adaptive values sets them to 1 and 2, while "1" changes just the first.
    const std::vector<std::string> tokens = CDataModelToHMI::SplitAtBlanks(text);
    for (std::size_t i = 0; i < tokens.size() && i < descriptor.adaptiveValues.size(); ++i)
        descriptor.adaptiveValues[i].value = tokens[i];
}

} // namespace

namespace CompareLists
{

int GetSetCount(const CDataModelToHMI& model)
{
    dt_main_attributes attributes;
    if (!model.GetMainAttributes(attributes))
        return 0;
    int count = 0;
    const std::string& text = attributes.multiSets;
    // from_chars leaves count at 0 when the text does not start with a number or the number does
    // not fit an int. So "4" gives 4, "x" gives 0, and "-2" is parsed but turned into 0 by the
    // return.
    std::from_chars(text.data(), text.data() + text.size(), count);
    return count > 0 ? count : 0;
}

std::vector<std::string> GetSetNames(int count)
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int set = 1; set <= count; ++set)
        names.push_back(SetName(set));
    return names;
}

std::string GetNamePrefix(const CDataModelToHMI& model, std::string_view documentPath)
{
    std::string prefix;
    std::string_view path = documentPath;
    // Climbs from the value towards the root and puts each text in front of the earlier ones. If
    // "S/G/P" has its first non-zero set number at "S", P's text goes in first, then G's before
    // it, giving G's text, "/", P's text, "/". A path with no such element is climbed until it is
    // empty.
    while (!path.empty() && model.GetSetNo(path) == 0)
    {
        prefix.insert(0, model.GetText(path) + "/");
        const std::size_t slash = path.rfind('/');
        path = path.substr(0, slash == std::string_view::npos ? 0 : slash);
    }
    return prefix;
}

std::vector<std::size_t> PairByKey(const std::vector<dt_value_entry>& first,
                                   const std::vector<dt_value_entry>& second, bool bySet)
{
    std::vector<std::size_t> partners(first.size(), NO_PARTNER);
    // After this loop `same` is the first position at which the keys part, or the length of the
    // shorter list. For keys a, b, c against a, c, b it stops at 1.
    std::size_t same = 0;
    while (same < first.size() && same < second.size() &&
           KeyOf(first[same], bySet) == KeyOf(second[same], bySet))
    {
        partners[same] = same;
        ++same;
    }
    // Either `first` is fully paired or `second` has no entry left to give; the preset NO_PARTNER
    // already covers the remainder.
    if (same == first.size() || same == second.size())
        return partners;

    // From there on: the first unpaired position of each key in `second`, and after each position
    // the next one of its key.
    std::unordered_map<dt_value_key, std::size_t, dt_value_key_hash> next;
    next.reserve(second.size() - same);
    std::vector<std::size_t> following(second.size(), NO_PARTNER);
    // Runs backwards so that the map ends up holding the lowest position of each key and
    // `following` links upwards. For x, y, x in `second`, position 2 enters first, then position 0
    // replaces it and following[0] becomes 2. Testing i-- > same stops the unsigned index before
    // it can wrap.
    for (std::size_t i = second.size(); i-- > same;)
    {
        const auto [slot, added] = next.try_emplace(KeyOf(second[i], bySet), i);
        if (!added)
        {
            following[i] = slot->second;
            slot->second = i;
        }
    }
    for (std::size_t i = same; i < first.size(); ++i)
    {
        const auto found = next.find(KeyOf(first[i], bySet));
        if (found == next.end() || found->second == NO_PARTNER)
            continue;
        // Takes the partner and moves the key's slot on to its next position, so no entry of
        // `second` is given out twice. With y, x, x in `first` against x, y, x the partners become
        // 1, 0, 2; another x would find NO_PARTNER and stay unpaired.
        partners[i] = found->second;
        found->second = following[found->second];
    }
    return partners;
}

std::vector<dt_print_data> MakePrintLines(const std::string& caption,
                                          const std::vector<std::string>& headings,
                                          const std::vector<std::vector<std::string>>& cells)
{
    std::vector<dt_print_data> lines;
    lines.reserve(cells.size() + 1);
    dt_print_data line;
    line.printFlag = 1;
    line.columnCount = static_cast<std::int32_t>(headings.size());
    line.lineKind = dt_print_data::LINE_COLUMN_TITLES;
    line.title = caption;
    line.subTitle = caption;
    line.cells = headings;
    lines.push_back(line);
    // The same object is reused, so data lines keep the print flag, caption and column count of
    // the title line. That count comes from the headings, so each row needs as many cells.
    line.lineKind = dt_print_data::LINE_DATA;
    for (const std::vector<std::string>& row : cells)
    {
        line.cells = row;
        lines.push_back(line);
    }
    return lines;
}

} // namespace CompareLists

// ---- Comparing two sets ----

CCompareParameterSetsLogic::CCompareParameterSetsLogic(CDataModelToHMI& model, int setNumber)
    : m_Model(model), m_SetCount(CompareLists::GetSetCount(model)),
      m_Preselection(setNumber > 0 ? setNumber - 1 : -1), m_Headings{LoadString(IDS_COLUMN_NAME),
                                                                     LoadString(IDS_COLUMN_VALUE),
                                                                     LoadString(IDS_COLUMN_VALUE)}
{
}

bool CCompareParameterSetsLogic::CanCompare(int firstIndex, int secondIndex)
{
    return firstIndex >= 0 && secondIndex >= 0 && firstIndex != secondIndex;
}

void CCompareParameterSetsLogic::Compare(int setA, int setB, bool serviceInfo)
{
    m_Rows.clear();
    const std::string value = LoadString(IDS_COLUMN_VALUE);
    m_Headings = {LoadString(IDS_COLUMN_NAME), MessageText::Format("%s (%s)", {value, SetName(setA)}),
                  MessageText::Format("%s (%s)", {value, SetName(setB)})};

    // The values of the two sets whose module is installed and licenced, as GetAllValues lists them.
    const pug::xml_node root = m_Model.GetParameterRoot();
    CGetAllElements modules;
    modules.Init(root, m_Model.GetModelRoot(), true, {}, &m_Model);
    // The cursor's set numbers are compared as text. A number below 1 gives the empty text, which
    // makes NextOfSet accept values of any set.
    const std::string textA = setA >= 1 ? std::to_string(setA) : std::string();
    const std::string textB = setB >= 1 ? std::to_string(setB) : std::string();
    CLeafCursor inA(root);
    CLeafCursor inB(root);
    bool aLeft = NextOfSet(inA, textA);
    bool bLeft = NextOfSet(inB, textB);

    // Lists one pair; `a` or `b` is null for a value only the other set holds.
    const auto list = [&](const dt_value_entry* a, const dt_value_entry* b)
    {
        // These names hide the set numbers outside: here they are value texts, and a missing side
        // counts as empty.
        const std::string& textA = a != nullptr ? a->value : std::string();
        const std::string& textB = b != nullptr ? b->value : std::string();
        if (a != nullptr && b != nullptr && textA == textB)
            return;
        // The descriptor, document and name come from set A's value when there is one, otherwise
        // from set B's; at least one pointer must be set.
        const dt_value_entry& own = a != nullptr ? *a : *b;
        const std::string path = CDataModelToHMI::StripTrailingSlash(own.path);
        dt_parameter_info descriptor;
        m_Model.GetParameter(path, true, descriptor, own.set, {});
        // The type's rule can call different texts equal. Such pairs are dropped unless the
        // service information is shown, where a difference in text is enough.
        if (!serviceInfo && CDataModelToHMI::CompareValues(textA, textB, descriptor.type))
            return;
        const std::string file = m_Model.GetParameterFilePath(path, own.set);
        const CDeviceData data(&m_Model, file);
        dt_compare_row row;
        row.name = CompareLists::GetNamePrefix(m_Model, file) +
                   data.GetDisplayName(descriptor.shortText, descriptor.modelPath, false);
        if (descriptor.adaptive)
        {
            // Adaptive values are formatted from the descriptor, not from the text, so set B needs
            // a descriptor of its own.
            dt_parameter_info other;
            // Falls back to A's entry so the reference never binds to a null `b`; `other` is then
            // filled but not used.
            const dt_value_entry& second = b != nullptr ? *b : *a;
            m_Model.GetParameter(CDataModelToHMI::StripTrailingSlash(second.path), true, other, second.set,
                                 {});
            row.first = a != nullptr ? data.FormatAdaptiveValues(descriptor) : std::string();
            row.second =
                b != nullptr ? data.FormatAdaptiveValues(a != nullptr ? other : descriptor) : std::string();
        }
        else
        {
            row.first = a != nullptr ? data.FormatValue(descriptor, textA) : std::string();
            row.second = b != nullptr ? data.FormatValue(descriptor, textB) : std::string();
        }
        m_Rows.push_back(std::move(row));
    };

    // While both sets hold the same values in the same order (the sets of one document) they are
    // walked side by side; a value's module follows from its path, so it is looked up only for the
    // pairs that differ. From the first value on which they part the rest is paired by key.
    for (; aLeft && bLeft && inA.Key() == inB.Key();
         aLeft = NextOfSet(inA, textA), bLeft = NextOfSet(inB, textB))
    {
        // The continue still runs the loop's advance, so both cursors move on together. Checking
        // A's path is enough, as the loop condition has already matched the keys.
        if (std::strcmp(inA.Text(), inB.Text()) == 0 || !modules.IsModuleOfLeafOn(inA.Path()))
            continue;
        const dt_value_entry entryA = inA.Entry();
        const dt_value_entry entryB = inB.Entry();
        list(&entryA, &entryB);
    }
    // The cursors still stand on the values that ended the walk, so these loops read the current
    // one before advancing; stepping first would lose it.
    std::vector<dt_value_entry> listA, listB;
    for (; aLeft; aLeft = NextOfSet(inA, textA))
        if (modules.IsModuleOfLeafOn(inA.Path()))
            listA.push_back(inA.Entry());
    for (; bLeft; bLeft = NextOfSet(inB, textB))
        if (modules.IsModuleOfLeafOn(inB.Path()))
            listB.push_back(inB.Entry());
    // The set number stays out of the key, because the entries come from two different sets and
    // would otherwise find no partner. Equal values can still meet here, and `list` drops them.
    ForEachPair(
        listA, listB, false, [&](const dt_value_entry& a, const dt_value_entry* b) { list(&a, b); },
        [&](const dt_value_entry& b) { list(nullptr, &b); });
}

std::vector<dt_print_data> CCompareParameterSetsLogic::GetPrintLines(const std::string& caption) const
{
    std::vector<std::vector<std::string>> cells;
    cells.reserve(m_Rows.size());
    for (const dt_compare_row& row : m_Rows)
        cells.push_back({row.name, row.first, row.second});
    return CompareLists::MakePrintLines(caption, m_Headings, cells);
}

// ---- Copying a set ----

CCopyParameterSetsLogic::CCopyParameterSetsLogic(CDataModelToHMI& model, int setNumber)
    : m_Model(model), m_SetCount(CompareLists::GetSetCount(model)),
      m_SourceIndex(setNumber > 0 ? setNumber - 1 : 0)
{
}

// Converts the 0-based source index to a set number before excluding it: with 3 sets and index 1
// the result is 1 and 3. An index outside the sets excludes nothing.
std::vector<int> CCopyParameterSetsLogic::GetTargetSets() const
{
    std::vector<int> sets;
    for (int set = 1; set <= m_SetCount; ++set)
        if (set != m_SourceIndex + 1)
            sets.push_back(set);
    return sets;
}

int CCopyParameterSetsLogic::Copy(const std::vector<int>& targets)
{
    if (targets.empty())
        return 0;
    return m_Model.CopyParameterSet(m_SourceIndex + 1, targets);
}

std::string CCopyParameterSetsLogic::GetResultText(int count)
{
    if (count <= 0)
        return LoadString(IDS_COPY_SET_NOTHING);
    return MessageText::Format(LoadString(IDS_COPY_SET_DONE), {std::to_string(count)});
}

// ---- Comparing with a file ----

CCompareParameterWithFileLogic::Outcome
CCompareParameterWithFileLogic::LoadAndCompare(const std::filesystem::path& path, CParameterFileHost& host,
                                               CDeviceModelSource& device, bool serviceInfo,
                                               std::string& message)
{
    // Cleared before the first check, so a failed load leaves no rows or message of an earlier
    // file behind.
    m_Rows.clear();
    message.clear();
    // The file's own service and model: the open document, its title, tree and model stay as they are.
    CParameterfileUtilities service(host, device);
    std::string text;
    dt_parameter_file_header header;
    if (!service.CheckParameterFileSyntax(path, text, header))
        return Outcome::syntax_failed;
    service.SetCurrentFile({}, path);
    // The file's own header selects the model. A file of another device can therefore get as far
    // as the header check below, while one without a model ends here.
    if (!service.LoadDeviceModel(header.versionContent, header.device, {}) || service.GetModel() == nullptr)
    {
        message =
            MessageText::Format(LoadString(IDS_NO_MODEL_FOR_COMPARE), {header.device, header.versionContent});
        return Outcome::no_model;
    }
    // Refers into the local service and must not be kept after the return; the rows store entries
    // and formatted texts instead.
    CDataModelToHMI& file = *service.GetModel();
    std::string fileDevice;
    const dt_load_result loaded = file.LoadParameterFile(text, fileDevice);
    if (loaded.code != LoadCode::ok && loaded.code != LoadCode::document_of_device)
    {
        message = MessageText::Format(LoadString(IDS_COMPARE_FILE_NOT_LOADED), {path.string()});
        return Outcome::not_loaded;
    }
    std::string device_, version, syntax;
    m_Current.GetParameterFileHeader(device_, version, syntax);
    if (device_ != header.device || version != header.versionContent)
    {
        message = MessageText::Format(LoadString(IDS_COMPARE_WRONG_FILE),
                                      {device_, version, header.device, header.versionContent});
        return Outcome::other_device;
    }
    FillDifferences(file, serviceInfo);
    return Outcome::compared;
}

bool CCompareParameterWithFileLogic::IsSelectable(const dt_parameter_info& descriptor,
                                                  const std::string& documentPath) const
{
    // Used when a row is listed and again in TakeOver, since the current model may have changed in
    // between. An empty document path is ruled out before the availability lookup.
    return descriptor.moduleInstalled && !documentPath.empty() && m_Current.IsAvailable(documentPath) &&
           descriptor.view != "hidden";
}

std::string CCompareParameterWithFileLogic::FormatFileValue(const dt_parameter_info& descriptor,
                                                            const std::string& documentPath,
                                                            const dt_value_entry& entry,
                                                            const dt_parameter_info* fileDescriptor) const
{
    const CDeviceData data(&m_Current, documentPath);
    if (descriptor.adaptive)
    {
        // Works on a copy, which leaves the caller's descriptor untouched. The file's descriptor
        // is preferred; without it the current one lends its adaptive values and PutTokens
        // overwrites them from the file's text.
        dt_parameter_info values = fileDescriptor != nullptr ? *fileDescriptor : descriptor;
        PutTokens(values, entry.value);
        return data.FormatAdaptiveValues(values, &descriptor);
    }
    std::string text = data.FormatValue(descriptor, entry.value);
    return text.empty() ? entry.value : text;
}

void CCompareParameterWithFileLogic::ListCurrentValue(CDataModelToHMI& file, const dt_value_entry& entry,
                                                      const dt_value_entry* fileEntry, bool serviceInfo)
{
    const std::string path = CDataModelToHMI::StripTrailingSlash(entry.path);
    const std::string documentPath = m_Current.GetParameterFilePath(path, entry.set);
    dt_parameter_info descriptor;
    m_Current.GetParameter(path, true, descriptor, entry.set, {});
    // A value the file does not hold has nothing to take over.
    const bool selectable = fileEntry != nullptr && IsSelectable(descriptor, documentPath);
    if (!selectable && !serviceInfo)
        return;
    const std::string& fileText = fileEntry != nullptr ? fileEntry->value : std::string();
    // Listed only when the values differ by the type's rule (numbers for "float").
    if (CDataModelToHMI::CompareValues(entry.value, fileText, descriptor.type))
        return;
    const CDeviceData data(&m_Current, documentPath);
    dt_compare_row row;
    row.name = RowName(data, descriptor, entry);
    row.serviceOnly = !selectable;
    row.selectable = selectable;
    row.currentEntry = entry;
    row.first = descriptor.adaptive ? data.FormatAdaptiveValues(descriptor)
                                    : data.FormatValue(descriptor, entry.value);
    if (fileEntry != nullptr)
    {
        row.fileEntry = *fileEntry;
        dt_parameter_info fileDescriptor;
        // The && spares values that are not adaptive the lookup in the file's model. If that
        // lookup fails, FormatFileValue receives null and starts from the current descriptor.
        const bool known =
            descriptor.adaptive && file.GetParameter(CDataModelToHMI::StripTrailingSlash(fileEntry->path),
                                                     true, fileDescriptor, fileEntry->set, {});
        row.second = FormatFileValue(descriptor, documentPath, *fileEntry, known ? &fileDescriptor : nullptr);
    }
    m_Rows.push_back(std::move(row));
}

// Reads everything from the file's model, because the current data has no such value. `selectable`
// keeps its default false, so TakeOver refuses the row.
void CCompareParameterWithFileLogic::ListFileOnlyValue(CDataModelToHMI& file, const dt_value_entry& entry)
{
    const std::string path = CDataModelToHMI::StripTrailingSlash(entry.path);
    const std::string documentPath = file.GetParameterFilePath(path, entry.set);
    dt_parameter_info descriptor;
    file.GetParameter(path, true, descriptor, entry.set, {});
    const CDeviceData data(&file, documentPath);
    dt_compare_row row;
    row.name = RowName(data, descriptor, entry);
    row.serviceOnly = true;
    row.fileEntry = entry;
    row.second = descriptor.adaptive ? data.FormatAdaptiveValues(descriptor)
                                     : data.FormatValue(descriptor, entry.value);
    if (row.second.empty())
        row.second = entry.value;
    m_Rows.push_back(std::move(row));
}

void CCompareParameterWithFileLogic::FillDifferences(CDataModelToHMI& file, bool serviceInfo)
{
    m_Rows.clear();
    // Every value of both documents (all sets, the single-set values and the signature's). While
    // the two come in the same order (the same device type and version) they are walked side by
    // side and only differing pairs are looked at; from the first value on which they part, the
    // rest of both is paired by key.
    CLeafCursor own(m_Current.GetParameterRoot());
    CLeafCursor theirs(file.GetParameterRoot());
    bool ownLeft = own.Next();
    bool theirsLeft = theirs.Next();
    // The set number is compared besides the key because these cursors run over all sets. A pair
    // with equal keys but different sets ends the walk.
    for (; ownLeft && theirsLeft && own.Key() == theirs.Key() && own.Set() == theirs.Set();
         ownLeft = own.Next(), theirsLeft = theirs.Next())
    {
        if (std::strcmp(own.Text(), theirs.Text()) == 0)
            continue;
        const dt_value_entry fileEntry = theirs.Entry();
        ListCurrentValue(file, own.Entry(), &fileEntry, serviceInfo);
    }

    std::vector<dt_value_entry> current, other;
    for (; ownLeft; ownLeft = own.Next())
        current.push_back(own.Entry());
    for (; theirsLeft; theirsLeft = theirs.Next())
        other.push_back(theirs.Entry());
    ForEachPair(
        current, other, true,
        [&](const dt_value_entry& entry, const dt_value_entry* fileEntry)
        {
            if (fileEntry == nullptr || fileEntry->value != entry.value)
                ListCurrentValue(file, entry, fileEntry, serviceInfo);
        },
        // The values only the file holds: listed with the service information, never taken over.
        [&](const dt_value_entry& entry)
        {
            if (serviceInfo)
                ListFileOnlyValue(file, entry);
        });
}

bool CCompareParameterWithFileLogic::TakeOver(std::size_t row)
{
    if (row >= m_Rows.size() || !m_Rows[row].selectable)
        return false;
    const dt_value_entry& entry = m_Rows[row].fileEntry;
    const std::string path = CDataModelToHMI::StripTrailingSlash(entry.path);
    dt_parameter_info descriptor;
    m_Current.GetParameter(path, true, descriptor, entry.set, {});
    const std::string documentPath = m_Current.GetParameterFilePath(path, entry.set);
    if (!IsSelectable(descriptor, documentPath))
        return false;
    m_Rows[row].takenOver = true;
    m_Pending.push_back(entry);
    // Shows the file's value in the current column although the model still holds the old one.
    // With null, the tokens go into the current descriptor's adaptive values.
    m_Rows[row].first = FormatFileValue(descriptor, documentPath, entry, nullptr);
    return true;
}

void CCompareParameterWithFileLogic::ApplyPending()
{
    // Path and document are looked up at the time of writing. Clearing the list afterwards keeps a
    // second call from writing the same values again.
    for (const dt_value_entry& entry : m_Pending)
    {
        const std::string path = CDataModelToHMI::StripTrailingSlash(entry.path);
        const std::string documentPath = m_Current.GetParameterFilePath(path, entry.set);
        m_Current.SetParameter(entry.value, path, entry.set, documentPath, {});
    }
    m_Pending.clear();
}

std::vector<std::string> CCompareParameterWithFileLogic::GetHeadings()
{
    // The third column has no heading; GetPrintLines puts an empty cell at the same place, and the
    // two must keep the same four columns.
    return {LoadString(IDS_COLUMN_NAME), LoadString(IDS_COLUMN_CURRENT_VALUE), std::string(),
            LoadString(IDS_COLUMN_VALUE_FROM_FILE)};
}

std::vector<dt_print_data> CCompareParameterWithFileLogic::GetPrintLines(const std::string& caption) const
{
    std::vector<std::vector<std::string>> cells;
    cells.reserve(m_Rows.size());
    for (const dt_compare_row& row : m_Rows)
        cells.push_back({row.name, row.first, std::string(), row.second});
    return CompareLists::MakePrintLines(caption, GetHeadings(), cells);
}
