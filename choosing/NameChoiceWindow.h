// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "choosing/ClassChoice.h"
#include "desktop/Edition.h"

#include <QButtonGroup>
#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;

namespace Ui {
class NameChoiceWindow;
}

namespace leerkist::choosing {

// "Wie ben jij?": a large button per child of the class, each with its name and its badge, in the order it
// is given. A click, or Enter on the button that the first letters typed (or the arrows, or Tab) reached,
// chooses that child and accepts the window; Escape or closing the window rejects it.
class NameChoiceWindow : public QDialog {
    Q_OBJECT
public:
    NameChoiceWindow(std::vector<ChoosableChild> children, Edition edition, QWidget* parent = nullptr);
    ~NameChoiceWindow() override;

    // The child chosen, once the window is accepted.
    std::optional<ChoosableChild> chosen() const;

    // The buttons, in the order of the children.
    const std::vector<QPushButton*>& childButtons() const { return buttons_; }

    // Sizes the window to show every button where its screen allows it (the rest is scrolled to), and
    // centres it on that screen. Call before showing it.
    void fitToScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layOutButtons();
    void choose(int index);

    std::unique_ptr<Ui::NameChoiceWindow> ui_;
    std::vector<ChoosableChild> children_;
    std::vector<QString> names_;
    std::vector<QPushButton*> buttons_;
    QMetaObject::Connection focusFollower_;
    QButtonGroup group_;
    std::optional<std::size_t> chosen_;
    QString typed_;            // the letters typed in a row, for finding a name
    QElapsedTimer sinceTyped_; // a pause longer than the desktop's typing interval starts a new name
};

} // namespace leerkist::choosing
