// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <string>
#include <vector>

class QLineEdit;

namespace leerkist {

// Texts cross between the windows and the exercise rules as bytes in the system's 8-bit encoding.
inline std::string toBytes(const QString& text) { return text.toLocal8Bit().toStdString(); }
inline QString fromBytes(const std::string& bytes) { return QString::fromLocal8Bit(bytes); }

// The texts of answer boxes, in the order given.
std::vector<std::string> boxTexts(const std::vector<QLineEdit*>& boxes);

} // namespace leerkist
