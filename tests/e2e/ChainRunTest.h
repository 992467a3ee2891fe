// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harness/GuiTest.h"

#include <QString>
#include <QStringList>

#include <string>

namespace leerkist::testing {

// The worked results file of a whole run of `edition`, as the mouse runs below answer.
std::string workedResultsFile(Edition edition);

// Any file's bytes, or a text saying it cannot be read.
std::string readBytes(const QString& path);

// A child going through the chain with the mouse, as the full runs drive it: the steps stop with a fatal
// failure when a window does not follow, so callers wrap them in ASSERT_NO_FATAL_FAILURE.
class ChainRunTest : public GuiTest {
protected:
    // SPELLEN 1: fifteen words, five wrong tries among them. The results file is started anew at its end.
    void answerSpelling1();
    // The four windows after it, up to the closing window.
    void answerTheRest();
    void hideAll();

private:
    void fillBoxes(ChainWindow* form, const QStringList& answers);
};

} // namespace leerkist::testing
