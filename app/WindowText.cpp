// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowText.h"

#include <QLineEdit>

namespace leerkist {

// Gives one text per box in the order of the boxes; an empty box keeps its place, so later answers
// do not shift.
std::vector<std::string> boxTexts(const std::vector<QLineEdit*>& boxes) {
    std::vector<std::string> texts;
    texts.reserve(boxes.size());
    for (const QLineEdit* box : boxes)
        texts.push_back(toBytes(box->text()));
    return texts;
}

} // namespace leerkist
