// SPDX-License-Identifier: MIT
// What the benchmark programmes share: milliseconds from a timer, and a row of figures (runs,
// median, fastest, slowest) printed under the common heading.
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

inline double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

struct Figures {
    std::vector<double> samples;
    void print(const char *name) const
    {
        std::vector<double> sorted = samples;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%-42s %5zu %10.3f %10.3f %10.3f\n", name, sorted.size(), sorted[sorted.size() / 2], sorted.front(),
                    sorted.back());
    }
};
