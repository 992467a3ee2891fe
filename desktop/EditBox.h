// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace leerkist {

// A single-line box as the child types in it: no length limit, so a long answer is never cut short, and
// a paste keeps only the text before its first line break, so a line break never reaches the results
// file. Whatever else is typed, tabs included, is kept as it is.
class EditBox : public QLineEdit {
    Q_OBJECT
public:
    explicit EditBox(QWidget* parent = nullptr);

    // The text of a paste as a single-line box takes it: everything before the first CR or LF.
    static QString firstLine(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void pasteFirstLine(bool fromSelection);
};

} // namespace leerkist
