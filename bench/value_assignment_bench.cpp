// The OK of the multiple-assignment dialog: the entries to assign and to release found from the
// added list, the addable entries and the assignment at opening, with N candidates of which half
// were assigned and a quarter moved by the user; against copying the three lists of N entries,
// the least any OK has to touch. Run at 10,000 and 40,000: the ratio shows how the cost grows.
#include "dialogs/CEditMultipleSelectionLogic.h"

#include <benchmark/benchmark.h>

#include <string>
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

// Candidates as a DDI list names them; the even ones assigned, the odd ones free. The user moved
// a quarter: every fourth assigned entry removed, every fourth free one added.
dt_assignment_lists MakeLists(int n)
{
    dt_assignment_lists lists;
    for (int i = 0; i < n; ++i)
    {
        dt_value_entry entry{"/root/MDM/Device/Outputs/Out" + std::to_string(i),
                             "/root/MDM/Device/Routing/Out" + std::to_string(i) + "_Source",
                             "/root/SelectionLists/DDI_Signals"};
        lists.all.push_back(entry);
        (i % 2 == 0 ? lists.assigned : lists.addable).push_back(entry);
    }
    for (std::size_t i = 0; i < lists.assigned.size(); ++i)
        if (i % 4 != 0)
            lists.added.push_back(lists.assigned[i]);
    for (std::size_t i = 0; i < lists.addable.size(); i += 4)
        lists.added.push_back(lists.addable[i]);
    return lists;
}

void BM_AssignmentOk(benchmark::State& state)
{
    const dt_assignment_lists lists = MakeLists(static_cast<int>(state.range(0)));
    std::vector<dt_value_entry> toAssign;
    std::vector<dt_value_entry> toRelease;
    for (auto _ : state)
    {
        CEditMultipleSelectionLogic::GetDifference(lists.added, lists.addable, lists.assigned, toAssign,
                                                   toRelease);
        benchmark::DoNotOptimize(toAssign.data());
        benchmark::DoNotOptimize(toRelease.data());
    }
    if (toAssign.size() != lists.addable.size() / 4 + (lists.addable.size() % 4 != 0) ||
        toRelease.size() != lists.assigned.size() / 4 + (lists.assigned.size() % 4 != 0))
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

} // namespace

BENCHMARK_MAIN();
