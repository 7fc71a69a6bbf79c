#pragma once

// Times taken by turns in one loop, one sample of each per turn, given out as medians: a turn that a
// busy machine slows now and then moves a mean, not a median.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bench {

class Turns {
public:
    void Add(const std::string& what, double seconds) { _samples[what].push_back(seconds); }

    /// Counters "seconds of median WHAT", which the report takes as times.
    void Report(benchmark::State& state) {
        for (auto& [what, samples] : _samples) {
            std::sort(samples.begin(), samples.end());
            const std::size_t n = samples.size();
            const double median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
            state.counters[MedianCounter(what)] = median;
        }
    }

    static std::string MedianCounter(const std::string& what) { return "seconds of median " + what; }

private:
    std::map<std::string, std::vector<double>> _samples;
};

} // namespace bench
