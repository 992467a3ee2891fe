// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/AnswersLineSplitter.h"

#include <algorithm>
#include <cstddef>

namespace leerkist::results {

namespace {

// Counts are capped here: only "none", "one" and "more than one" matter.
constexpr int ManyReadings = 2;

int capped(long long count) { return static_cast<int>(std::min<long long>(count, ManyReadings)); }

} // namespace

AnswersSplit splitAnswers(std::string_view items, const std::vector<std::string>& suffixes) {
    const std::size_t count = suffixes.size();
    if (count == 0)
        return {items.empty() ? 1 : 0, {}};

    // Every place where each suffix occurs, overlapping ones included.
    std::vector<std::vector<std::size_t>> places(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& suffix = suffixes[i];
        for (std::size_t at = items.find(suffix); at != std::string_view::npos; at = items.find(suffix, at + 1))
            places[i].push_back(at);
    }

    // From the last suffix back to the first: readings[i][k] is the number of ways the rest of the line
    // splits when suffix i stands at places[i][k]; fromHere[i][k] sums those from place k on, so the ways
    // after any position are one binary search away. The last suffix must end the line.
    std::vector<std::vector<int>> readings(count);
    std::vector<std::vector<int>> fromHere(count);
    for (std::size_t i = count; i-- > 0;) {
        const std::size_t n = places[i].size();
        readings[i].assign(n, 0);
        fromHere[i].assign(n + 1, 0);
        for (std::size_t k = n; k-- > 0;) {
            const std::size_t end = places[i][k] + suffixes[i].size();
            int ways = 0;
            if (i + 1 == count) {
                ways = end == items.size() ? 1 : 0;
            } else {
                const auto& next = places[i + 1];
                const auto first = std::lower_bound(next.begin(), next.end(), end) - next.begin();
                ways = fromHere[i + 1][static_cast<std::size_t>(first)];
            }
            readings[i][k] = ways;
            fromHere[i][k] = capped(static_cast<long long>(fromHere[i][k + 1]) + ways);
        }
    }

    AnswersSplit split;
    split.readings = fromHere[0][0];
    if (split.readings != 1)
        return split;

    // Exactly one reading: at each step exactly one place leads on.
    std::size_t position = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& here = places[i];
        auto k = static_cast<std::size_t>(std::lower_bound(here.begin(), here.end(), position) - here.begin());
        while (readings[i][k] == 0)
            ++k;
        split.answers.emplace_back(items.substr(position, here[k] - position));
        position = here[k] + suffixes[i].size();
    }
    return split;
}

} // namespace leerkist::results
