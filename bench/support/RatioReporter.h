#pragma once

// A console reporter that also keeps each benchmark's time per iteration, so a benchmark's main
// can print its ratios to the baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

// Prints the usual table and keeps each benchmark's time per iteration: the median when the run
// was repeated.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.error_occurred)
                continue;
            const std::string &name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median"
                                                  : !medians.count(name)) {
                times[name] = run.GetAdjustedRealTime();
                if (run.run_type == Run::RT_Aggregate)
                    medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::set<std::string> medians;
    std::map<std::string, double> times;
};
