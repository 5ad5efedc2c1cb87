// The OK of the multiple-assignment dialog: the entries to assign and to release found from the
// added list, the addable entries and the assignment at opening, with N candidates of which half
// were assigned and a quarter moved by the user; against copying the three lists of N entries, as
// the dialog does when it opens, and against reading each entry the OK looks at once, the least
// any OK that compares entries must touch. Run at 10,000 and 40,000: the ratios show how the cost
// grows, and how much of that growth the machine's caches give any pass over these lists.
#include "dialogs/CEditMultipleSelectionLogic.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{

struct dt_assignment_lists
{
    std::vector<dt_value_entry> all;
    std::vector<dt_value_entry> addable;
    std::vector<dt_value_entry> assigned;
    std::vector<dt_value_entry> added;
};

// Candidates as the model's descriptor names them, the three lists filled in one pass; the even
// ones assigned, the odd ones free. The dialog copies the lists when it opens and starts its added
// list as a copy of the assigned one; the user moved a quarter: every fourth assigned entry
// removed, every fourth free one added.
dt_assignment_lists MakeLists(int n)
{
    dt_assignment_lists descriptor;
    for (int i = 0; i < n; ++i)
    {
        dt_value_entry entry{"/root/MDM/Device/Outputs/Out" + std::to_string(i),
                             "/root/MDM/Device/Routing/Out" + std::to_string(i) + "_Source",
                             "/root/SelectionLists/DDI_Signals"};
        descriptor.all.push_back(entry);
        (i % 2 == 0 ? descriptor.assigned : descriptor.addable).push_back(entry);
    }
    dt_assignment_lists lists;
    lists.all = descriptor.all;
    lists.addable = descriptor.addable;
    lists.assigned = descriptor.assigned;
    lists.added = lists.assigned;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < lists.added.size(); ++i)
        if (i % 4 != 0)
            lists.added[kept++] = std::move(lists.added[i]);
    lists.added.resize(kept);
    for (std::size_t i = 0; i < lists.addable.size(); i += 4)
        lists.added.push_back(lists.addable[i]);
    return lists;
}

void BM_AssignmentOk(benchmark::State& state)
{
    const dt_assignment_lists lists = MakeLists(static_cast<int>(state.range(0)));
    dt_assignment_difference difference;
    for (auto _ : state)
    {
        dt_assignment_difference found;
        CEditMultipleSelectionLogic::GetDifference(lists.added, lists.addable, lists.assigned, found);
        benchmark::DoNotOptimize(found.assign.data());
        benchmark::DoNotOptimize(found.release.data());
        difference = std::move(found);
    }
    if (difference.assign.size() != lists.addable.size() / 4 + (lists.addable.size() % 4 != 0) ||
        difference.release.size() != lists.assigned.size() / 4 + (lists.assigned.size() % 4 != 0))
        state.SkipWithError("wrong difference");
}
BENCHMARK(BM_AssignmentOk)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The baseline: the three lists copied, as the dialog copies them when it opens.
void BM_CopyThreeLists(benchmark::State& state)
{
    const dt_assignment_lists lists = MakeLists(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::vector<dt_value_entry> all = lists.all;
        std::vector<dt_value_entry> addable = lists.addable;
        std::vector<dt_value_entry> assigned = lists.assigned;
        benchmark::DoNotOptimize(all.data());
        benchmark::DoNotOptimize(addable.data());
        benchmark::DoNotOptimize(assigned.data());
    }
}
BENCHMARK(BM_CopyThreeLists)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// The machine's own growth for this data: every entry of the three lists the OK looks at read once
// (its path hashed), which is what any OK that compares the entries must touch at the least.
void BM_ReadThreeLists(benchmark::State& state)
{
    const dt_assignment_lists lists = MakeLists(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        std::size_t sum = 0;
        for (const std::vector<dt_value_entry>* list : {&lists.added, &lists.addable, &lists.assigned})
            for (const dt_value_entry& entry : *list)
                sum += std::hash<std::string_view>()(entry.path);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadThreeLists)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
