// Writes everything the parameter descriptors feed, over the sample relays and generated models, as
// one text: every entry's descriptor (with an empty cache and from the cache), both CSV forms, the
// plausibility scan, the key index and the device tree with and without the service mode. A change
// meant to make the descriptors faster must leave this text byte for byte the same:
//   descriptor_dump > before.txt; (change, rebuild); descriptor_dump > after.txt; cmp before.txt after.txt
#include "app/CDeviceTreeBuilder.h"
#include "bench/GeneratedRelay.h"
#include "parameterfiles/CParameterListCsvExport.h"

#include <iostream>
#include <ostream>

namespace
{

using BenchSupport::BenchModel;

// Keeps the order of the vector, so entries that merely change places also show up in a
// comparison. An empty list still leaves its name and a pair of brackets.
void Write(std::ostream& out, const char* name, const std::vector<dt_value_entry>& entries)
{
    out << ' ' << name << '[';
    for (const dt_value_entry& entry : entries)
        out << '{' << entry.path << '|' << entry.value << '|' << entry.set << '}';
    out << ']';
}

void Write(std::ostream& out, const char* name, const std::vector<dt_selection_item>& items)
{
    out << ' ' << name << '[';
    for (const dt_selection_item& item : items)
        out << '{' << item.value << '|' << item.shortText << '|' << item.helpText << '|' << item.path << '|'
            << item.modulePath << '|' << item.hidden << '}';
    out << ']';
}

// The map hands out its keys sorted, so the order in which they were inserted can't change the
// text; the values under a key keep the order of their vector.
void Write(std::ostream& out, const std::map<std::string, std::vector<std::string>>& map)
{
    for (const auto& [key, values] : map)
    {
        out << "  " << key << ':';
        for (const std::string& value : values)
            out << ' ' << value;
        out << '\n';
    }
}

// The fields are listed by hand: one added to the struct stays out of the dump, and its changes go
// unnoticed, until it is written here too. Texts aren't escaped, as the output is meant for
// comparing and not for reading back.
void Write(std::ostream& out, const dt_parameter_info& d)
{
    const std::string* texts[] = {&d.valuePath, &d.shortText, &d.elementName, &d.helpText, &d.defaultValue,
                                  &d.value,     &d.setNumber, &d.modelPath,   &d.entryRef, &d.timeRef,
                                  &d.viewPath,  &d.nodePath,  &d.nodeType,    &d.type,     &d.mode,
                                  &d.section,   &d.style,     &d.view,        &d.unit,     &d.min,
                                  &d.max,       &d.localId,   &d.step,        &d.length,   &d.accessLevel,
                                  &d.rawType};
    for (const std::string* text : texts)
        out << *text << '|';
    // The flags follow one another without a separator, so their position alone tells them apart;
    // a new one in the middle shifts the rest.
    out << d.decimals << '|' << d.changed << d.implausible << d.adaptive << d.moduleAvailable
        << d.moduleInstalled << d.moduleLicenced << d.moduleProjected << d.projected;
    out << " adaptive[";
    for (const dt_adaptive_value& a : d.adaptiveValues)
        out << '{' << a.value << '|' << a.view << '|' << a.min << '|' << a.max << '|' << a.changed
            << a.implausible << '|' << a.switchPath << '|' << a.switchActive << '}';
    out << ']';
    Write(out, "ddiAll", d.ddiAll);
    Write(out, "ddiFree", d.ddiFree);
    Write(out, "ddiAssigned", d.ddiAssigned);
    Write(out, "items", d.selection.items);
    Write(out, "allItems", d.selection.allItems);
    out << " list " << d.selection.listPath << " labels[";
    for (const dt_value_label& label : d.valueLabels)
        out << '{' << label.value << '|' << label.text << '}';
    out << "]\n dependent\n";
    Write(out, d.dependentViews);
}

// Nodes are written in the order of the tree, and a node's parent is an index into that same list.
// One node more or less therefore also changes the parent numbers of nodes further down, not just
// its own line.
void WriteTree(std::ostream& out, BenchModel& model, dt_tree_context context)
{
    const dt_device_tree tree = CDeviceTreeBuilder(model, context).Build();
    out << "tree " << context.serviceInfo << ' ' << tree.menuRoot << '\n';
    for (const dt_tree_node& node : tree.nodes)
        out << "  " << node.parent << '|' << node.text << '|' << node.image << '|' << node.shortcutId << '|'
            << node.path << '|' << node.type << '\n';
    for (const dt_shortcut_button& button : tree.shortcuts)
        out << "  button " << button.commandId << '|' << button.image << '|' << button.label << '\n';
}

// Each call loads a model of its own, so nothing cached for one input reaches the next. A model
// that fails to load ends this section with its error text, while a document that fails is only
// noted and the dump goes on without its values.
void Dump(std::ostream& out, const std::string& name, const std::string& text, bool withDocument)
{
    BenchModel model;
    dt_load_result result;
    std::string device;
    out << "== " << name << '\n';
    if (!model.LoadDeviceModel(text, result))
    {
        out << "model not loaded: " << result.text << '\n';
        return;
    }
    // The same text serves as the language variant, so no second model is needed.
    model.LoadLanguageModel(text);
    if (withDocument && model.LoadParameterFile(SampleParameterDocument::BuildText(text), device).code !=
                            LoadCode::document_of_device)
        out << "document not loaded\n";

    // Two lists in step: views[i] is the path of the node that holds entries[i], and both are
    // passed together when the descriptor is requested.
    std::vector<pug::xml_node> entries;
    std::vector<std::string> views;
    const pug::xml_node menu =
        pug::first_element_by_path(model.GetModelDocumentNode(), model.GetMenuTreeRoot());
    for (pug::xml_node node = menu.first_child(); node; node = pug::next_in_subtree(node, menu))
    {
        const std::string_view type = node.attribute("type").value();
        if (type == "entry" || type == "ddiEntry")
        {
            entries.push_back(node);
            views.push_back(pug::node_path(node.parent()));
        }
    }
    // The order matters: the first pass runs on the freshly loaded model and fills the cache that
    // the second one reads. Clearing the caches between them would make both passes cold.
    for (const char* pass : {"cold", "cached"})
    {
        out << "descriptors " << pass << '\n';
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            // A new descriptor for each entry, so no field left from the previous one can hide a
            // value that wasn't set. It is written even when the call reports failure, after the
            // result of the call.
            dt_parameter_info descriptor;
            out << model.GetParameterProperties(entries[i], true, views[i], descriptor, "") << ' ';
            Write(out, descriptor);
        }
    }
    for (bool extended : {false, true})
    {
        // Export fills this string while its return value is being written; the text itself is
        // streamed last, when it is complete.
        std::string csv;
        out << "csv " << extended << ' ' << CParameterListCsvExport(&model, extended).Export("dump, 1.0", csv)
            << '\n'
            << csv;
    }
    for (bool typeCode : {false, true})
    {
        // Without this the first scan could draw on what the descriptor passes cached, and the
        // second on the first.
        model.ClearCaches();
        std::map<std::string, std::vector<std::string>> implausible;
        out << "scan " << typeCode << ' ' << model.FindImplausibleValues(implausible, false, typeCode)
            << '\n';
        Write(out, implausible);
    }
    out << "key index\n";
    Write(out, model.GetKeyIndex());
    // First with a default context, then with all its switches on.
    WriteTree(out, model, {});
    WriteTree(out, model, {true, true, true});
}

// Has the generator script write a model with the given number of menu nodes to a temporary file,
// reads it back and deletes it. Needs python3 on the path; a nonzero exit status throws.
std::string MenuModelText(int nodes)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kestrion-dump-menu-" + std::to_string(nodes) + ".dm");
    const std::string command = "python3 '" + std::string(KESTRION_SOURCE_DIR) +
                                "/tools/gen_model.py' --menu-nodes " + std::to_string(nodes) + " --out '" +
                                file.string() + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("gen_model.py failed");
    // Binary mode keeps the line endings as the script wrote them.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(file);
    return text;
}

} // namespace

// The inputs and their order are fixed, so two runs can be compared byte for byte. Each sample is
// dumped twice, with and without parameter values loaded from a document.
int main()
{
    std::ostream& out = std::cout;
    for (const char* sample : {"KSR-F400_V1.20.dm", "KSR-F400_V1.21.dm"})
    {
        const std::string text = SampleParameterDocument::ReadSample(sample);
        Dump(out, sample, text, true);
        Dump(out, std::string(sample) + " without a document", text, false);
    }
    for (int parameters : {1000, 3000})
        Dump(out, "generated " + std::to_string(parameters), BenchSupport::GeneratedModelText(parameters),
             true);
    Dump(out, "menu tree 2000", MenuModelText(2000), false);
    return 0;
}
