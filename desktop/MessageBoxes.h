// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>
#include <QString>
#include <exception>

namespace leerkist {

// The modal message box through which every exercise talks to the child: the title as caption, no icon,
// one "OK" button, centred on the screen. Returns when the box is closed.
void showMessage(const QString& text);

// The text of the error report: a "." is added when the message ends in a character after ".".
QString errorReportText(const QString& message);

// The error report: the critical icon, "OK", the title as caption.
void showErrorReport(const std::exception& error);

// The application's style: the desktop's own, with the buttons of a message box centred below its text.
class MessageBoxStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
};

} // namespace leerkist
