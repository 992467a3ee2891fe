// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/analysis/RunPeriod.h"

#include <QDate>
#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class PeriodChooser;
}

namespace leerkist::overview {

// The period the window shows: a fixed period counted back from today, or "Van … tot …" with two days of
// the teacher's own, both whole days. A day is typed or picked from the calendar; "van" never comes after
// "tot en met": a day that would make the range empty takes the other day along.
class PeriodChooser : public QWidget {
    Q_OBJECT
public:
    explicit PeriodChooser(QWidget* parent = nullptr);
    ~PeriodChooser() override;

    // The fixed period chosen, or none while "Van … tot …" is.
    std::optional<RunPeriod> fixedPeriod() const;
    // The two days of "Van … tot …", kept also while a fixed period is chosen.
    PeriodRange chosenDays() const;

    // Each shows a choice without telling periodChanged(): the window counts again itself.
    void showFixedPeriod(RunPeriod period);
    // `to` before `from` is taken as `from`.
    void showChosenDays(QDate from, QDate to);
    // Puts the two days in their fields, whatever is chosen.
    void fillChosenDays(QDate from, QDate to);

signals:
    // The teacher chose another period or changed a day of "Van … tot …".
    void periodChanged();

private:
    void choiceChanged();
    void fromChanged(QDate from);
    void toChanged(QDate to);

    std::unique_ptr<Ui::PeriodChooser> ui_;
};

} // namespace leerkist::overview
