// Prints what the chart view will draw of a protection function, as CSV: the kinds found, the
// current kind and function, the curves that can be added and the other sets, the selection, the
// curves with their points, the axes, the point texts, the flags and the reasons why settings
// gave no curve.
//
//   charts_cli --file FILE.KsnPara --node MENU_PATH [--kind K] [--sets 2,3] [--curves PATH,PATH]
//              [--language ENG]
//   charts_cli --kind K [--version V] [--doc-group G] [--sets 2,3] [SUFFIX=VALUE...]
//   charts_cli --batch    (one run's arguments a line on the standard input)
//   charts_cli --seed K   (a fuzz input of kind K: fuzz/fuzz_chart_settings.cpp)
//
// The second form charts a fixture function of the kind's class whose settings are the
// SUFFIX=VALUE pairs (the syntax of tests/support/ChartFixture.h).
//
// Exit code 0 when the function has a chart, 1 when it has none or the file does not open, 2 on a
// usage error.
#include "ChartFixture.h"
#include "charts/CKsn_Chart_Data.h"
#include "containers/CParameterContainer.h"
#include "datamodel/CDataModelToHMI.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

// An empty file name selects the fixture form. An unset kind leaves the choice to the manager, and
// an unset document group differs from one given as empty text.
struct Options
{
    std::string file;
    std::string node;
    std::optional<int> kind;
    std::string language = "ENG";
    std::string versionDiagram = "1";
    std::optional<std::string> docGroup;
    std::vector<int> sets;
    std::vector<std::string> curves;
    std::vector<std::string> settings;
};

// Empty pieces are dropped, so "2,,3" gives 2 and 3 and an empty text gives nothing.
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> pieces;
    std::stringstream stream(text);
    for (std::string piece; std::getline(stream, piece, ',');)
    {
        if (!piece.empty())
            pieces.push_back(piece);
    }
    return pieces;
}

bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        // An option that stands last without its value matches none of the branches that need one
        // and ends in the final return false, so argv is not read past its end.
        const bool hasValue = i + 1 < argc;
        if (argument == "--file" && hasValue)
            options.file = argv[++i];
        else if (argument == "--node" && hasValue)
            options.node = argv[++i];
        else if (argument == "--kind" && hasValue)
            options.kind = std::atoi(argv[++i]);
        else if (argument == "--language" && hasValue)
            options.language = argv[++i];
        else if (argument == "--version" && hasValue)
            options.versionDiagram = argv[++i];
        else if (argument == "--doc-group" && hasValue)
            options.docGroup = argv[++i];
        else if (argument == "--sets" && hasValue)
        {
            for (const std::string& set : SplitAtCommas(argv[++i]))
                options.sets.push_back(std::atoi(set.c_str()));
        }
        else if (argument == "--curves" && hasValue)
            options.curves = SplitAtCommas(argv[++i]);
        else if (argument.find('=') != std::string::npos && !argument.starts_with("--"))
            options.settings.push_back(argument);
        else
            return false;
    }
    // With a file the menu path is required; without one the kind is, and ChartFixtureFunction
    // relies on that when it dereferences the kind.
    return options.file.empty() ? options.kind.has_value() : !options.node.empty();
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string Field(const std::string& text)
{
    if (text.find_first_of(",\"\n\r") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text)
    {
        // A quote inside a quoted field is written twice: a"b becomes "a""b".
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string Number(double value)
{
    // Seventeen significant digits bring back the same double when the text is read again; 0.1
    // prints as 0.10000000000000001. The longest such text has 24 characters, so 40 are enough.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

// Callers pass raw text: the quoting is done here, field by field, so a comma in a name cannot
// shift the columns.
void Row(std::initializer_list<std::string> fields)
{
    bool first = true;
    for (const std::string& field : fields)
    {
        if (!first)
            std::cout << ',';
        std::cout << Field(field);
        first = false;
    }
    std::cout << '\n';
}

void PrintAxis(const char* name, const dt_chart_axis& axis)
{
    Row({"axis", name, std::to_string(axis.logarithmic), std::to_string(axis.placement),
         std::to_string(axis.fixedMinimum), std::to_string(axis.fixedMaximum), Number(axis.minimum),
         Number(axis.maximum), std::to_string(axis.quantity)});
}

// Both forms end here with an initialised manager. The function calculates twice: once to learn
// the set number and what may be selected, and again with the selection applied. Rows already
// printed stay on the output when a kind, path or set is refused, so a reader has to look at the
// exit code as well.
int Chart(CKsn_Chart_Data& manager, const Options& options)
{
    for (const dt_chart_kind& kind : manager.GetMatchedKinds())
        Row({"matched", std::to_string(kind.kind), kind.className, kind.alternativeClassName});
    // Without the option the manager keeps the kind it chose in Initialize. With it the number has
    // to be among the matched kinds, because SetCurrentKind takes the whole record and not the
    // number.
    if (options.kind)
    {
        bool found = false;
        for (const dt_chart_kind& kind : manager.GetMatchedKinds())
        {
            if (kind.kind == *options.kind)
            {
                manager.SetCurrentKind(kind);
                found = true;
            }
        }
        if (!found)
        {
            std::cerr << "charts_cli: the function has no chart of kind " << *options.kind << '\n';
            return 1;
        }
    }
    // The set number of the function is known after the first calculation.
    std::vector<dt_chart_curve> curves;
    // The return value is not needed here; the calculation below decides the result row.
    manager.CalculateCharts(curves);

    const dt_module_info& function = manager.GetCurrentFunction();
    Row({"current", std::to_string(manager.GetCurrentKind().kind), function.path, function.text, function.mdm,
         manager.GetCurrentSetNumber()});
    std::vector<dt_module_info> available;
    manager.GetAvailableCharts(available);
    for (const dt_module_info& module : available)
        Row({"available", module.path, module.text, module.mdm, module.docGroup});
    std::vector<int> otherSets;
    manager.GetOtherSetNumbers(otherSets);
    for (const int set : otherSets)
        Row({"otherset", std::to_string(set)});

    // The selection takes whole module records, so each path is looked up among those the manager
    // offers. An unknown path ends the run with code 1, so that a typing error does not pass for a
    // curve that could not be drawn.
    std::vector<dt_module_info> selected;
    for (const std::string& path : options.curves)
    {
        bool found = false;
        for (const dt_module_info& module : available)
        {
            if (module.path == path)
            {
                selected.push_back(module);
                found = true;
            }
        }
        if (!found)
        {
            std::cerr << "charts_cli: " << path << " is not among the curves that can be added\n";
            return 1;
        }
    }
    // The same holds for the sets: a number the function does not offer, its own current set
    // included, is refused.
    for (const int set : options.sets)
    {
        if (std::find(otherSets.begin(), otherSets.end(), set) == otherSets.end())
        {
            std::cerr << "charts_cli: set " << set << " is not among the other sets\n";
            return 1;
        }
    }
    manager.SetSelection(selected, options.sets);
    // The selection is read back from the manager, so the rows show what it holds and not what the
    // command line asked for.
    std::vector<dt_module_info> selectedCurves;
    std::vector<int> selectedSets;
    manager.GetSelectedCharts(selectedCurves);
    manager.GetSelectedSets(selectedSets);
    for (const dt_module_info& module : selectedCurves)
        Row({"selectedcurve", module.path});
    for (const int set : selectedSets)
        Row({"selectedset", std::to_string(set)});

    // The axes, labels, flags and reasons printed below are read after this call, so they belong
    // to the curves with the selection and not to the first calculation.
    const bool result = manager.CalculateCharts(curves);
    Row({"result", std::to_string(result)});
    // The index is repeated in each point row and ties the points to their curve row.
    for (std::size_t i = 0; i < curves.size(); ++i)
    {
        const dt_chart_curve& curve = curves[i];
        Row({"curve", std::to_string(i), curve.name, curve.setNumber, std::to_string(curve.adaptiveSet),
             std::to_string(curve.adaptiveValuesInUse), std::to_string(curve.legendKind),
             std::to_string(curve.lineWidth), std::to_string(curve.dashed), std::to_string(curve.colourIndex),
             std::to_string(curve.points.size())});
        for (const dt_chart_point& point : curve.points)
            Row({"point", std::to_string(i), Number(point.x), Number(point.y),
                 std::to_string(point.newSegment)});
    }
    dt_chart_axis xAxis;
    dt_chart_axis yAxis;
    manager.GetXAxisScale(xAxis);
    manager.GetYAxisScale(yAxis);
    PrintAxis("x", xAxis);
    PrintAxis("y", yAxis);
    std::vector<dt_chart_label> labels;
    manager.GetTextLabels(labels);
    for (const dt_chart_label& label : labels)
        Row({"label", label.text, std::to_string(label.direction), Number(label.x), Number(label.y),
             Number(label.spare), std::to_string(label.connector)});
    Row({"alwayslabels", std::to_string(manager.GetAlwaysShowLabels())});
    Row({"adaptiveinuse", std::to_string(manager.GetAdaptiveValuesInUse())});
    for (const std::string& reason : manager.GetReasons())
        Row({"reason", reason});
    // The code is 0 even if no curve came out: the function has a chart, the result row carries
    // the outcome and the reason rows explain it.
    return 0;
}

int ChartFile(const Options& options)
{
    CParameterContainer container;
    std::string modelText;
    std::string parameterText;
    // The order counts, because the texts can be read only from an open container, and the first
    // failure skips the remaining calls.
    if (!container.Open(options.file) || !container.GetDeviceModel(modelText) ||
        !container.GetParameter(parameterText))
    {
        std::cerr << "charts_cli: " << options.file << " does not open: " << container.GetErrorText() << '\n';
        return 1;
    }
    // The manager below gets the address of this object, so the model is declared first and is
    // destroyed after it.
    CDataModelToHMI model;
    dt_load_result result;
    if (!model.LoadDeviceModel(modelText, result))
    {
        std::cerr << "charts_cli: the device model does not load: " << result.text << '\n';
        return 1;
    }
    // The texts the program shows come from a language variant.
    std::string languageText;
    // A file without the wanted language variant is still charted. Only a variant that is there
    // but does not load ends the run.
    if (container.GetDeviceModelLanguage(options.language, languageText) &&
        model.LoadLanguageModel(languageText).code != LoadCode::ok)
    {
        std::cerr << "charts_cli: the language variant " << options.language << " does not load\n";
        return 1;
    }
    std::string device;
    // Success is the code document_of_device here, unlike the ok of the language model.
    if (model.LoadParameterFile(parameterText, device).code != LoadCode::document_of_device)
    {
        std::cerr << "charts_cli: the parameter document does not load\n";
        return 1;
    }
    CKsn_Chart_Data manager;
    if (!manager.Initialize(&model, options.node))
    {
        std::cerr << "charts_cli: " << options.node << " has no chart\n";
        return 1;
    }
    return Chart(manager, options);
}

// Here the settings come from the command line and not from a file. The table takes the place of
// the model and, like it, has to outlive the manager that points to it.
int ChartFixtureFunction(const Options& options)
{
    CChartSettingsTable table;
    // A null document group tells the fixture that none was given, which an empty text could not
    // do.
    const std::string menu = ChartFixture::AddFunction(
        table, *options.kind, "F", options.settings, "Function F", options.versionDiagram,
        options.docGroup ? options.docGroup->c_str() : nullptr);
    CKsn_Chart_Data manager;
    if (!manager.Initialize(&table, menu))
    {
        std::cerr << "charts_cli: the fixture function has no chart\n";
        return 1;
    }
    return Chart(manager, options);
}

// The batch mode calls this once for each line, so the options are built afresh here and nothing
// carries over from one run to the next.
int Run(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::cerr
            << "usage: charts_cli --file FILE --node MENU_PATH [--kind K] [--sets 2,3] [--curves PATHS]\n"
               "                  [--language CODE]\n"
               "       charts_cli --kind K [--version V] [--doc-group G] [--sets 2,3] [SUFFIX=VALUE...]\n"
               "       charts_cli --batch < LINES\n";
        return 2;
    }
    return options.file.empty() ? ChartFixtureFunction(options) : ChartFile(options);
}

// Each line of the standard input holds the arguments of one run, apart at spaces; each run's
// rows end with the row "end" and its exit code.
int RunBatch()
{
    for (std::string line; std::getline(std::cin, line);)
    {
        // ParseOptions starts at index 1, so the first word has to stand in for the program name.
        std::vector<std::string> words{"charts_cli"};
        std::stringstream stream(line);
        // Words end at white space and quotes have no meaning, so a path with a space in it cannot
        // be given in batch mode.
        for (std::string word; stream >> word;)
            words.push_back(word);
        // The pointers refer to the strings in words, so they are collected only once that vector
        // is complete; a later push_back could move the strings and leave them dangling.
        std::vector<char*> arguments;
        for (std::string& word : words)
            arguments.push_back(word.data());
        // An empty line holds only the program name. It gives the usage text and code 2, and the
        // loop goes on with the next line.
        const int code = Run(static_cast<int>(arguments.size()), arguments.data());
        Row({"end", std::to_string(code)});
        // Flushing after each run lets a program at the other end of a pipe read the complete
        // answer before it sends its next line.
        std::cout.flush();
    }
    // The codes of the single runs stand in their end rows; the batch itself succeeds when its
    // input ends.
    return 0;
}

} // namespace

// The input of fuzz/fuzz_chart_settings.cpp for a kind: the fixture's plausible settings.
int PrintSeed(int kind)
{
    // The two fixed lines come first, and each setting follows on a line of its own in the
    // SUFFIX=VALUE form.
    std::cout << "kind=" << kind << "\nsets=2\n";
    for (const std::string& setting : ChartFixture::GoodSettings(kind).settings)
        std::cout << setting << '\n';
    return 0;
}

int main(int argc, char** argv)
{
    // Both modes are recognised by the exact number of arguments before the options are parsed.
    // ParseOptions does not know these words, so --batch with a further argument, or --seed
    // without a kind, ends with the usage text and code 2.
    if (argc == 2 && std::string_view(argv[1]) == "--batch")
        return RunBatch();
    if (argc == 3 && std::string_view(argv[1]) == "--seed")
        return PrintSeed(std::atoi(argv[2]));
    return Run(argc, argv);
}
