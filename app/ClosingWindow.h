// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/ChainWindow.h"
#include "desktop/Edition.h"

#include <memory>

namespace Ui {
class ClosingWindow;
}

namespace leerkist {

class TunePlayer;

// The closing window: a picture, praise and, in the music edition, a tune on a click.
class ClosingWindow : public ChainWindow {
    Q_OBJECT
public:
    explicit ClosingWindow(const EditionTraits& traits, QWidget* parent = nullptr);
    ~ClosingWindow() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Plays the tune from the start, stopping a tune that is still playing.
    void playTune();

    std::unique_ptr<Ui::ClosingWindow> ui_;
    TunePlayer* tunePlayer_ = nullptr; // a child of the window; the music edition only
};

} // namespace leerkist
