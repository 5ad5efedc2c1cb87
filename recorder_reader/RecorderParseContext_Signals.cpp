// Two-state and multi-valued signals: definitions, state image and events turned into one value
// per sample. Every sort is stable, so that signals and events of equal keys keep their document
// order.
#include "recorder_reader/RecorderParseContext.h"

#include "recorder_reader/RecorderXml.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

using namespace RecorderXml;

namespace
{

// Appends a run, joining it to the last one when the value is the same.
void AppendRun(std::vector<dt_value_run>& runs, std::int32_t value, std::int64_t length)
{
    // A change at sample 0, or a second change at the same sample, ends a stretch of no samples,
    // which gets no run.
    if (length <= 0)
        return;
    // Neighbouring runs therefore always differ in value, so a signal that stays the same costs
    // one run however many changes repeat its value.
    if (!runs.empty() && runs.back().value == value)
        runs.back().length += length;
    else
        runs.push_back({value, length});
}

// Adds up the run lengths, which gives the number of samples the runs cover.
std::int64_t Length(const std::vector<dt_value_run>& runs)
{
    std::int64_t length = 0;
    for (const auto& run : runs)
        length += run.length;
    return length;
}

// Runs of a group's changes over samples 0 to total - 1: every stretch carries the value before the
// change that ends it, the stretch after the last change that change's new value. A group without
// changes inside the recording holds its state image value throughout.
template <typename Convert>
std::vector<dt_value_run> RunsOf(const SignalEventGroup& group, std::int64_t total, Convert convert)
{
    std::vector<dt_value_run> runs;
    if (group.changes.empty())
    {
        // Changes that RebaseGroups dropped no longer count, so a signal whose events all lie
        // outside the recording also ends up here.
        AppendRun(runs, convert(group.definition.stateValue), total);
        return runs;
    }
    // Needs changes sorted by time and rebased to 0 to total. With a total of 100, a change 0 to 1
    // at sample 40 and one 1 to 0 at 70 give 40 samples of 0, 30 of 1 and 30 of 0, which add up to
    // the total again.
    std::int64_t previous = 0;
    for (const auto& change : group.changes)
    {
        AppendRun(runs, convert(change.previousValue), change.timeSample - previous);
        previous = change.timeSample;
    }
    AppendRun(runs, convert(group.changes.back().value), total - previous);
    return runs;
}

// Any non-zero value counts as high, so 3 becomes 1; the undefined state -1 is never produced
// here.
std::int32_t TwoState(std::int32_t value)
{
    return value != 0 ? 1 : 0;
}

// Multi-valued signals keep the value as read, which lets RunsOf serve both kinds of signal.
std::int32_t Same(std::int32_t value)
{
    return value;
}

} // namespace

bool RecorderParseContext::ParseSignals()
{
    // The steps append to the member lists without clearing them, so this is meant to run once per
    // context.
    if (!ReadEventSets() || !ReadSignalDefinitions())
        return false;
    // The result is not checked: without a usable state image the definitions keep an empty name,
    // and the build steps then make records only for signals that have events.
    NameSignalDefinitions();
    FlattenEvents();
    SortEventsBySignal();
    GroupEventsBySignal();
    SortGroupEventsByTime();
    // The digital records come first because StaticSampleCount, used by both steps, looks at them
    // before the logical ones.
    return BuildDigitalChannelRecords() && BuildLogicalChannelRecords();
}

bool RecorderParseContext::ReadEventSets()
{
    // A missing Events element fails the whole parse, while one without any sets succeeds with an
    // empty list.
    const pug::xml_node events = FindElement(Root(), {"DistData", "Events"});
    if (!events)
        return false;
    for (pug::xml_node set = events.first_child(); set; set = set.next_sibling())
    {
        if (!pug::is_element(set) || std::string_view(set.name()) != "EventSet")
            continue;
        std::string_view text;
        if (!GetAttributeAtPath(set, {"EGeneral"}, "timeSample", text))
            continue;
        EventSetRecord record{ToInt64(text), {}};
        for (pug::xml_node event = set.first_child(); event; event = event.next_sibling())
        {
            if (!pug::is_element(event) || std::string_view(event.name()) != "Event")
                continue;
            std::string_view id, no, value, previous, key;
            // An event lacking one of these four attributes, or having it empty, is skipped alone;
            // the rest of its set is still read. The key is optional.
            if (!GetAttributeText(event, "id", id) || !GetAttributeText(event, "no", no) ||
                !GetAttributeText(event, "value", value) ||
                !GetAttributeText(event, "previousValue", previous))
                continue;
            GetAttributeText(event, "_key", key);
            // The views point into the document's text, so the key is copied to outlive
            // ReleaseDocument.
            record.events.push_back(
                {ToInt32(id), ToInt32(no), ToInt32(value), ToInt32(previous), std::string(key)});
        }
        // A set is kept even when none of its events was usable, and HasEventSets then still
        // reports true.
        m_EventSets.push_back(std::move(record));
    }
    return true;
}

bool RecorderParseContext::ReadSignalDefinitions()
{
    const pug::xml_node header = FindElement(Root(), {"DistHeader", "DigitalHeader"});
    if (!header)
        return false;
    for (pug::xml_node digital = header.first_child(); digital; digital = digital.next_sibling())
    {
        if (!pug::is_element(digital) || std::string_view(digital.name()) != "Digital")
            continue;
        std::string_view id, key, length, normal;
        // Stricter than for events: one Digital element without id or normalState fails the whole
        // parse.
        if (!GetAttributeText(digital, "id", id) || !GetAttributeText(digital, "normalState", normal))
            return false;
        GetAttributeText(digital, "_key", key);
        SignalDefinition definition;
        definition.id = ToInt32(id);
        definition.key = key;
        // A length of 0, also used when the attribute is absent, marks a two-state signal; any
        // other length marks a multi-valued one. Grouping and both build steps rely on this split.
        definition.dataLength = GetAttributeText(digital, "dataLength", length) ? ToInt32(length) : 0;
        definition.normalState = ToInt32(normal);
        m_Definitions.push_back(std::move(definition));
    }
    return true;
}

std::string RecorderParseContext::SignalName(std::string_view lookupText, std::string_view key) const
{
    std::string element, module;
    // The status does double duty: FOUND selects the resolved name, and any other value is passed
    // on to decorate the key's display text.
    const int status = m_Lookup.LookUp(lookupText, element, module);
    if (status == CChannelNaming::FOUND)
        return CChannelNaming::ComposeResolvedName(module, element);
    return CChannelNaming::DecorateUnresolvedName(status, m_Naming.GetKeyDisplayText(key));
}

bool RecorderParseContext::NameSignalDefinitions()
{
    const pug::xml_node image = FindElement(Root(), {"DistData", "StateImage"});
    if (!image)
        return false;
    bool first = true;
    for (pug::xml_node data = image.first_child(); data; data = data.next_sibling())
    {
        if (!pug::is_element(data) || std::string_view(data.name()) != "Data")
            continue;
        std::string_view id, value;
        const bool complete = GetAttributeText(data, "id", id) && GetAttributeText(data, "value", value);
        if (!complete)
        {
            // Only the first Data element may lack its attributes.
            if (first)
            {
                first = false;
                continue;
            }
            // The definitions are named only after this loop, so a failure here leaves none of
            // them half named.
            m_StateImage.clear();
            return false;
        }
        first = false;
        m_StateImage.push_back({std::string(id), ToInt32(id), ToInt32(value)});
    }
    if (m_StateImage.empty())
        return false;

    // The map points into m_StateImage, which must not change while it is in use. When an id
    // occurs twice, emplace keeps the first entry.
    std::unordered_map<std::int32_t, const StateImageEntry*> byId;
    for (const auto& entry : m_StateImage)
        byId.emplace(entry.id, &entry);
    for (auto& definition : m_Definitions)
    {
        const auto entry = byId.find(definition.id);
        // Without an entry the definition's own id names it.
        const std::string lookupText =
            entry != byId.end() ? entry->second->idText : std::to_string(definition.id);
        // This value fills the whole recording for a signal without changes in it; a signal
        // missing from the image counts as 0.
        definition.stateValue = entry != byId.end() ? entry->second->value : 0;
        definition.name = SignalName(lookupText, definition.key);
    }
    // The build steps append the signals without events in this order, so those come out sorted by
    // name.
    std::stable_sort(m_Definitions.begin(), m_Definitions.end(),
                     [](const SignalDefinition& a, const SignalDefinition& b) { return a.name < b.name; });
    return true;
}

void RecorderParseContext::FlattenEvents()
{
    // Each event takes over the time of its set, since the sort by signal that follows tears the
    // sets apart.
    for (const auto& set : m_EventSets)
    {
        for (const auto& event : set.events)
            m_FlatEvents.push_back({event.id, set.timeSample, event.no, event.value, event.previousValue});
    }
}

void RecorderParseContext::SortEventsBySignal()
{
    // Brings the events of one signal next to each other, which GroupEventsBySignal needs because
    // it only compares an event with the one before it.
    std::stable_sort(m_FlatEvents.begin(), m_FlatEvents.end(),
                     [](const FlatEvent& a, const FlatEvent& b) { return a.id < b.id; });
}

void RecorderParseContext::GroupEventsBySignal()
{
    // Built after the definitions are sorted, as the pointers would otherwise refer to moved
    // elements. If two definitions share an id, events go to the first by name.
    std::unordered_map<std::int32_t, const SignalDefinition*> definitions;
    for (const auto& definition : m_Definitions)
        definitions.emplace(definition.id, &definition);
    // The group events of the current id join; none before the first event of a defined signal.
    SignalEventGroup* current = nullptr;
    std::int32_t currentId = 0;
    for (const auto& event : m_FlatEvents)
    {
        const SignalChange change{event.timeSample, event.no, event.value, event.previousValue};
        if (current != nullptr && event.id == currentId)
        {
            current->changes.push_back(change);
            continue;
        }
        const auto definition = definitions.find(event.id);
        if (definition == definitions.end())
        {
            // An event of an undefined signal is dropped, and so are the further events of its id.
            if (event.id != currentId)
                current = nullptr;
            currentId = event.id;
            continue;
        }
        currentId = event.id;
        // The group holds its own copy of the definition, so the later steps need no lookup by id.
        auto& groups = definition->second->dataLength != 0 ? m_MultiValuedGroups : m_TwoStateGroups;
        groups.push_back({*definition->second, {change}});
        // Another push_back may move the groups, but the pointer is replaced straight after each
        // one, so it never dangles.
        current = &groups.back();
    }
}

void RecorderParseContext::SortGroupEventsByTime()
{
    // RunsOf subtracts neighbouring times and needs them ascending. Changes at the same sample
    // keep their document order, and the last of them sets the value that follows.
    for (auto* groups : {&m_TwoStateGroups, &m_MultiValuedGroups})
    {
        for (auto& group : *groups)
            std::stable_sort(group.changes.begin(), group.changes.end(),
                             [](const SignalChange& a, const SignalChange& b)
                             { return a.timeSample < b.timeSample; });
    }
}

bool RecorderParseContext::RebaseGroups(std::vector<SignalEventGroup>& groups, std::int64_t& total) const
{
    // Changes the times in place, so each list of groups may pass through here only once.
    std::int64_t first = 0;
    std::int32_t count = 0;
    if (!ReadFirstSampleCounter(first) || !ReadNumberOfSamples(count))
        return false;
    total = count;
    for (auto& group : groups)
    {
        std::erase_if(group.changes,
                      [&](SignalChange& change)
                      {
                          std::int64_t rebased = 0;
                          // With a first counter of 5000 and a total of 100, a change at 5040
                          // moves to 40 and one at 4999 is dropped. One at 5100 moves to 100 and
                          // stays: no sample carries its new value, but its previous value still
                          // fills the stretch before it.
                          if (__builtin_sub_overflow(change.timeSample, first, &rebased) || rebased < 0 ||
                              rebased > total)
                              return true;
                          change.timeSample = rebased;
                          return false;
                      });
    }
    return true;
}

std::int64_t RecorderParseContext::StaticSampleCount() const
{
    // The runs of any record built from events add up to the sample total, so the first record is
    // enough. Without records the count of the first analog trace is used, which is 0 until
    // something other than the signal steps sets it.
    if (!m_DigitalRecords.empty())
        return Length(m_DigitalRecords.front().states);
    if (!m_LogicalRecords.empty())
        return Length(m_LogicalRecords.front().values);
    return m_FirstTraceSampleCount;
}

bool RecorderParseContext::BuildDigitalChannelRecords()
{
    std::int64_t total = 0;
    if (!RebaseGroups(m_TwoStateGroups, total))
        return false;
    // Checked before any runs are made, so an out-of-range header count leaves no records behind.
    if (total < 0 || total > m_Limits.maxSamples)
        return false;
    for (const auto& group : m_TwoStateGroups)
    {
        const SignalDefinition& definition = group.definition;
        m_DigitalRecords.push_back({SignalName(std::to_string(definition.id), definition.key),
                                    RunsOf(group, total, TwoState), definition.id, definition.key});
    }
    // Only the records with events are sorted here; the constant ones are appended behind them and
    // not merged in.
    std::stable_sort(m_DigitalRecords.begin(), m_DigitalRecords.end(),
                     [](const DigitalChannelRecord& a, const DigitalChannelRecord& b)
                     { return a.name < b.name; });

    // Taken before the constant records are added, so the length comes from signals with events or
    // from the analog trace.
    const std::int64_t samples = StaticSampleCount();
    if (samples == 0)
        return false;
    std::unordered_set<std::string> names;
    for (const auto& record : m_DigitalRecords)
        names.insert(record.name);
    for (const auto& definition : m_Definitions)
    {
        // Skips unnamed definitions, multi-valued ones and names already taken, be it by a signal
        // with events or by an earlier definition. The insert comes last so that skipped
        // definitions do not reserve their names.
        if (definition.name.empty() || definition.dataLength != 0 || !names.insert(definition.name).second)
            continue;
        m_DigitalRecords.push_back(
            {definition.name, {{TwoState(definition.stateValue), samples}}, definition.id, definition.key});
    }
    return true;
}

bool RecorderParseContext::BuildLogicalChannelRecords()
{
    std::int64_t total = 0;
    if (!RebaseGroups(m_MultiValuedGroups, total))
        return false;
    if (total < 0 || total > m_Limits.maxSamples)
        return false;
    // Unlike the digital records these are not sorted by name; they follow the groups, which stand
    // in ascending order of id.
    for (const auto& group : m_MultiValuedGroups)
    {
        const SignalDefinition& definition = group.definition;
        m_LogicalRecords.push_back({definition.id, SignalName(std::to_string(definition.id), definition.key),
                                    definition.key, RunsOf(group, total, Same)});
    }

    // Digital records, if there are any, supply the length here as well, even when multi-valued
    // signals have events.
    const std::int64_t samples = StaticSampleCount();
    if (samples == 0)
        return false;
    std::unordered_set<std::string> names;
    for (const auto& record : m_LogicalRecords)
        names.insert(record.name);
    for (const auto& definition : m_Definitions)
    {
        // The mirror of the digital step: only definitions with a data length pass, and their
        // state value is stored unconverted.
        if (definition.name.empty() || definition.dataLength == 0 || !names.insert(definition.name).second)
            continue;
        m_LogicalRecords.push_back(
            {definition.id, definition.name, definition.key, {{definition.stateValue, samples}}});
    }
    return true;
}
