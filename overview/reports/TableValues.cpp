// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/reports/TableValues.h"

namespace leerkist::overview {

RunTableValues runTableValues(const RunTableProxy& table) {
    const auto* model = static_cast<const RunTableModel*>(table.sourceModel());
    return {model->runs(),      model->now(),       table.range(),
            table.periodText(), table.sortColumn(), table.sortOrder()};
}

RunTableCopy::RunTableCopy(const RunTableValues& values) : proxy(&model) {
    model.setRuns(values.runs, values.now);
    proxy.setRange(values.range, values.periodText);
    proxy.sort(values.sortColumn, values.sortOrder);
}

ClassTableValues classTableValues(const ClassTableModel& table) {
    return {table.children(), table.now(), table.period(), table.today(), table.range(), table.periodText()};
}

ClassTableCopy::ClassTableCopy(const ClassTableValues& values) {
    model.setNow(values.now);
    model.setPeriod(values.period, values.today);
    // Days chosen by hand instead of the period: their own words.
    if (model.range() != values.range || model.periodText() != values.periodText)
        model.setRange(values.range);
    model.setChildren(values.children);
}

} // namespace leerkist::overview
