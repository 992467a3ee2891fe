// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/Accessibility.h"

#include "desktop/ChainWindow.h"
#include "desktop/PictureLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace leerkist {

namespace {

// A picture, pressable when it reacts to a click.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(PictureLabel* picture) : QAccessibleWidget(picture, QAccessible::Graphic) {}

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        // Asked at every call, so the press action comes and goes with the picture's reaction to
        // clicks.
        if (picture()->reactsToClicks())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override {
        // Tested again, since the picture may have stopped reacting after its actions were listed;
        // such a press goes to the base class.
        if (actionName == pressAction() && picture()->reactsToClicks())
            emit picture()->clicked();
        else
            QAccessibleWidget::doAction(actionName);
    }

private:
    // The cast holds because the constructor takes nothing but a PictureLabel.
    PictureLabel* picture() const { return static_cast<PictureLabel*>(widget()); }
};

// Qt takes ownership of the interface returned; null makes it go on to its other factories and its
// own defaults.
QAccessibleInterface* accessibleInterfaceFor(const QString& /*className*/, QObject* object) {
    // The cast also matches subclasses, so each window of the chain is caught here.
    if (auto* window = qobject_cast<ChainWindow*>(object))
        return new QAccessibleWidget(window, QAccessible::Window);
    if (auto* picture = qobject_cast<PictureLabel*>(object))
        return new PictureAccessible(picture);
    return nullptr;
}

} // namespace

void installAccessibility() { QAccessible::installFactory(accessibleInterfaceFor); }

} // namespace leerkist
