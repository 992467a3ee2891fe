// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace leerkist {

template <typename Row>
concept NamedRow = requires(const Row& row) {
    { row.name } -> std::convertible_to<std::string>;
};

// Names each parameterised case after the `name` field of its table row, so a failure points at the row.
struct CaseName {
    template <NamedRow Row> std::string operator()(const testing::TestParamInfo<Row>& row) const {
        return row.param.name;
    }
};

// Prints a table row as its name instead of its bytes. Bring it into a test's namespace with
// `using leerkist::PrintTo;` so GoogleTest finds it.
template <NamedRow Row> void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

} // namespace leerkist
