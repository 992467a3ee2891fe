// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTableView>

namespace leerkist::overview {

// The class table, where typing a name jumps to it. Qt 6.4's own search goes on from the current row but
// finds nothing once the last row is current; this one goes round to the top.
class ClassTableView : public QTableView {
    Q_OBJECT
public:
    explicit ClassTableView(QWidget* parent = nullptr);

    void keyboardSearch(const QString& search) override;

private:
    QElapsedTimer typing_;
    QString typed_;
};

} // namespace leerkist::overview
