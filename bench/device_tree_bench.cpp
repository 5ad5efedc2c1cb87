// The device tree of a generated menu tree of 20,000 and 80,000 nodes: the builder over the loaded
// model (with the removal of empty folders measured apart), and the Qt item model that a tree view
// reads, set and walked through completely. The floor of the same run is a plain pugixml walk over
// the menu tree's elements. The ratio of the 80,000-node run to the 20,000-node run shows how the
// cost grows; the removal of empty folders must stay linear.
#include "app/CDeviceTreeBuilder.h"
#include "app/ui/CDeviceTreeModel.h"
#include "bench/BenchSupport.h"
#include "datamodel/CDataModelToHMI.h"
#include "views/CDeviceDataTreeRules.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <QtGui/QGuiApplication>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

namespace
{

int Nodes(const benchmark::State& state)
{
    return static_cast<int>(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0))));
}

std::string ModelText(int nodes)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kestrion-bench-menu-" + std::to_string(nodes) + ".dm");
    if (!std::filesystem::exists(file))
    {
        const std::string command = "python3 '" + std::string(KESTRION_SOURCE_DIR) +
                                    "/tools/gen_model.py' --menu-nodes " + std::to_string(nodes) +
                                    " --out '" + file.string() + ".part' && mv '" + file.string() +
                                    ".part' '" + file.string() + "'";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("gen_model.py failed");
    }
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One loaded model (with itself as its English variant) per size for the whole run.
CDataModelToHMI& LoadedModel(int nodes)
{
    static std::map<int, std::unique_ptr<CDataModelToHMI>> models;
    std::unique_ptr<CDataModelToHMI>& model = models[nodes];
    if (!model)
    {
        model = std::make_unique<CDataModelToHMI>();
        const std::string text = ModelText(nodes);
        dt_load_result result;
        if (!model->LoadDeviceModel(text, result))
            throw std::runtime_error(result.text);
        model->LoadLanguageModel(text);
    }
    return *model;
}

// The tree of each size, built once, for the parts measured after the builder.
const dt_device_tree& BuiltTree(int nodes)
{
    static std::map<int, dt_device_tree> trees;
    auto found = trees.find(nodes);
    if (found == trees.end())
        found = trees.emplace(nodes, CDeviceTreeBuilder(LoadedModel(nodes), {}).Build()).first;
    return found->second;
}

// The floor: every element of the menu tree visited by pugixml, its type attribute read.
void BM_PugixmlMenuWalk(benchmark::State& state)
{
    const CDataModelToHMI& model = LoadedModel(Nodes(state));
    const pugi::xml_node menu =
        model.GetModelDocumentNode().first_element_by_path(model.GetMenuTreeRoot().c_str());
    std::size_t count = 0;
    for (auto _ : state)
    {
        count = 0;
        pugi::xml_node node = menu.first_child();
        while (node)
        {
            if (node.attribute("type"))
                ++count;
            if (node.first_child())
                node = node.first_child();
            else
            {
                while (node != menu && !node.next_sibling())
                    node = node.parent();
                node = node == menu ? pugi::xml_node() : node.next_sibling();
            }
        }
        benchmark::DoNotOptimize(count);
    }
    state.counters["elements"] = static_cast<double>(count);
}
BENCHMARK(BM_PugixmlMenuWalk)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

void BM_TreeBuilder(benchmark::State& state)
{
    CDataModelToHMI& model = LoadedModel(Nodes(state));
    std::size_t shown = 0;
    for (auto _ : state)
    {
        dt_device_tree tree = CDeviceTreeBuilder(model, {}).Build();
        shown = tree.nodes.size();
        benchmark::DoNotOptimize(tree);
    }
    state.counters["shown"] = static_cast<double>(shown);
}
BENCHMARK(BM_TreeBuilder)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The removal of empty folders alone, on the tree before its removal (every folder the build
// removed comes back as an empty folder under the root).
void BM_RemoveEmptyFolders(benchmark::State& state)
{
    dt_device_tree full = BuiltTree(Nodes(state));
    const std::size_t kept = full.nodes.size();
    // Chains of empty folders as deep as the tree: each one's removal empties its parent.
    const int chains = static_cast<int>(kept / 20);
    for (int c = 0; c < chains; ++c)
    {
        int parent = 0;
        for (int depth = 0; depth < 4; ++depth)
        {
            full.nodes.push_back({parent, "empty", CDeviceDataTreeRules::IMAGE_FOLDER, 0, "/e", "folder"});
            parent = static_cast<int>(full.nodes.size()) - 1;
        }
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        dt_device_tree tree = full;
        state.ResumeTiming();
        CDeviceTreeBuilder::RemoveEmptyFolders(tree);
        benchmark::DoNotOptimize(tree);
        if (tree.nodes.size() != kept)
            state.SkipWithError("empty folders left");
    }
    state.counters["nodes"] = static_cast<double>(full.nodes.size());
}
BENCHMARK(BM_RemoveEmptyFolders)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

// The Qt model: the tree handed over and every node reached through index, parent, rowCount and
// data, as a view does that expands everything.
void BM_TreeModelSetAndWalk(benchmark::State& state)
{
    const dt_device_tree& tree = BuiltTree(Nodes(state));
    CDeviceTreeModel model;
    std::size_t visited = 0;
    for (auto _ : state)
    {
        model.SetTree(tree);
        visited = 0;
        std::vector<QModelIndex> pending = {QModelIndex()};
        while (!pending.empty())
        {
            const QModelIndex parent = pending.back();
            pending.pop_back();
            const int rows = model.rowCount(parent);
            for (int row = 0; row < rows; ++row)
            {
                const QModelIndex index = model.index(row, 0, parent);
                benchmark::DoNotOptimize(model.data(index));
                benchmark::DoNotOptimize(model.parent(index));
                ++visited;
                pending.push_back(index);
            }
        }
    }
    state.counters["visited"] = static_cast<double>(visited);
}
BENCHMARK(BM_TreeModelSetAndWalk)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
