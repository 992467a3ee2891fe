#include "platform/TForm.h"

#include <QCloseEvent>
#include <QFont>
#include <QStyle>

namespace leerkist {

TForm::TForm(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    // The font common to every window; controls with a font of their own set it in their layout.
    QFont common(QStringLiteral("MS Sans Serif"));
    common.setPixelSize(11);
    setFont(common);
}

void TForm::SetColour(const QColor& colour) {
    setStyleSheet(styleSheet() + QStringLiteral("\nQWidget#%1 { background-color: %2; }").arg(objectName(), colour.name()));
    // A second style sheet on the same window is not picked up until the window is polished anew.
    style()->unpolish(this);
    style()->polish(this);
}

void TForm::Show() {
    show();
    raise();
    activateWindow();
}

void TForm::PlaceAt(const QPoint& topLeft) { move(topLeft); }

void TForm::MakeMainForm(std::function<void()> onClose) { onMainClose_ = std::move(onClose); }

void TForm::closeEvent(QCloseEvent* event) {
    event->accept(); // the window is hidden; it lives on until the program ends
    if (onMainClose_)
        onMainClose_();
}

} // namespace leerkist
