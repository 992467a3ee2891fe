// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/widgets/PeriodChooser.h"

#include "ui_PeriodChooser.h"

#include <QSignalBlocker>

#include <algorithm>

namespace leerkist::overview {

namespace {

// The box's choice of days of the teacher's own; each fixed period's choice is its RunPeriod.
constexpr int ChosenDaysChoice = -1;

} // namespace

PeriodChooser::PeriodChooser(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::PeriodChooser>()) {
    ui_->setupUi(this);
    for (const RunPeriod period : AllPeriods)
        ui_->periodChoice->addItem(period == RunPeriod::SchoolYear
                                       ? QStringLiteral("Dit schooljaar (vanaf 1 augustus)")
                                       : periodName(period),
                                   static_cast<int>(period));
    ui_->periodChoice->addItem(QStringLiteral("Van \u2026 tot \u2026"), ChosenDaysChoice);
    showFixedPeriod(RunPeriod::Everything);

    connect(ui_->periodChoice, &QComboBox::currentIndexChanged, this, &PeriodChooser::choiceChanged);
    // Neither field bounds the other while a day is typed, so any day can be typed digit by digit; once it is
    // whole (Enter, or the focus leaving: the fields do not track the keyboard), the other day follows.
    connect(ui_->fromDate, &QDateEdit::dateChanged, this, &PeriodChooser::fromChanged);
    connect(ui_->toDate, &QDateEdit::dateChanged, this, &PeriodChooser::toChanged);
}

PeriodChooser::~PeriodChooser() = default;

std::optional<RunPeriod> PeriodChooser::fixedPeriod() const {
    const int choice = ui_->periodChoice->currentData().toInt();
    if (choice == ChosenDaysChoice)
        return std::nullopt;
    return static_cast<RunPeriod>(choice);
}

PeriodRange PeriodChooser::chosenDays() const {
    return {ui_->fromDate->date(), ui_->toDate->date()};
}

void PeriodChooser::showFixedPeriod(RunPeriod period) {
    const QSignalBlocker quiet(ui_->periodChoice);
    ui_->periodChoice->setCurrentIndex(ui_->periodChoice->findData(static_cast<int>(period)));
    ui_->chosenDays->hide();
}

void PeriodChooser::showChosenDays(QDate from, QDate to) {
    fillChosenDays(from, to);
    const QSignalBlocker quiet(ui_->periodChoice);
    ui_->periodChoice->setCurrentIndex(ui_->periodChoice->findData(ChosenDaysChoice));
    ui_->chosenDays->show();
}

void PeriodChooser::fillChosenDays(QDate from, QDate to) {
    const QSignalBlocker quietFrom(ui_->fromDate);
    const QSignalBlocker quietTo(ui_->toDate);
    ui_->fromDate->setDate(from);
    ui_->toDate->setDate(std::max(from, to));
}

void PeriodChooser::choiceChanged() {
    ui_->chosenDays->setVisible(!fixedPeriod());
    emit periodChanged();
}

// A "van" after "tot en met" takes "tot en met" along, and the other way round: one change, told once.
void PeriodChooser::fromChanged(QDate from) {
    if (from > ui_->toDate->date()) {
        const QSignalBlocker quiet(ui_->toDate);
        ui_->toDate->setDate(from);
    }
    if (!fixedPeriod())
        emit periodChanged();
}

void PeriodChooser::toChanged(QDate to) {
    if (to < ui_->fromDate->date()) {
        const QSignalBlocker quiet(ui_->fromDate);
        ui_->fromDate->setDate(to);
    }
    if (!fixedPeriod())
        emit periodChanged();
}

} // namespace leerkist::overview
