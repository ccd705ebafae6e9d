#pragma once

// A console reporter that also keeps each benchmark's time per iteration, so a benchmark's main
// can print its ratios to the baseline measured in the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>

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

// One printed ratio: a benchmark's time against its baseline's, with the limit it must keep.
struct RatioLine
{
    const char *measured, *baseline, *what;
    double limit;
};

// Prints a blank line, then "ratio <what> <ratio> (limit <limit>; <measured> / <baseline> <unit>)"
// for every line whose two benchmarks both ran; `width` pads the description, `precision` is the
// number of decimals of the two times.
inline void printRatios(const RatioReporter &reporter, std::initializer_list<RatioLine> lines,
                        int width = 44, int precision = 2, const char *unit = "ms")
{
    std::printf("\n");
    for (const RatioLine &line : lines) {
        const auto measured = reporter.times.find(line.measured);
        const auto baseline = reporter.times.find(line.baseline);
        if (measured != reporter.times.end() && baseline != reporter.times.end() &&
            baseline->second > 0)
            std::printf("ratio %-*s %.2f (limit %.2f; %.*f / %.*f %s)\n", width, line.what,
                        measured->second / baseline->second, line.limit, precision,
                        measured->second, precision, baseline->second, unit);
    }
}
