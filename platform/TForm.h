#pragma once

#include <QWidget>
#include <functional>

namespace leerkist {

// A window of the chain. Created hidden; Show() brings it up on top and activates it. Closing the main
// window ends the program; closing any other window only hides it, keeping what was typed.
class TForm : public QWidget {
public:
    explicit TForm(QWidget* parent = nullptr);

    void Show();

    // Paints the window's background in `colour` (for colours that are not fixed in the layout).
    void SetColour(const QColor& colour);

    // Places the frame at (left, top) of the screen, where the window was designed to stand.
    void PlaceAt(const QPoint& topLeft);

    // Makes this the main window; `onClose` ends the program.
    void MakeMainForm(std::function<void()> onClose);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> onMainClose_;
};

} // namespace leerkist
