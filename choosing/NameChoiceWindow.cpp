// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "choosing/NameChoiceWindow.h"

#include "choosing/NameBadge.h"
#include "ui_NameChoiceWindow.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace leerkist::choosing {

namespace {

// The badge's size beside each name.
constexpr int BadgeSize = 40;
// No more columns than a child's eye follows along a row.
constexpr int MostColumns = 5;
// The frame the window system adds around a window: the outer size less the client area.
const QSize WindowFrame(8, 34);

// The initial in white on the name's colour, drawn at the screen's density so it stays sharp.
QIcon badgeIcon(const NameBadge& badge, qreal density) {
    QPixmap picture(QSize(BadgeSize, BadgeSize) * density);
    picture.setDevicePixelRatio(density);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(badge.colour);
    painter.drawEllipse(QRectF(1, 1, BadgeSize - 2, BadgeSize - 2));
    QFont font(QStringLiteral("Comic Sans MS"));
    font.setPixelSize(25);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, BadgeSize, BadgeSize), Qt::AlignCenter, badge.initial);
    return QIcon(picture);
}

} // namespace

NameChoiceWindow::NameChoiceWindow(std::vector<ChoosableChild> children, Edition edition, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::NameChoiceWindow>()), children_(std::move(children)) {
    // Set before the layout's style sheet, which picks the edition's colour by it.
    setProperty("edition", QString::fromLatin1(traitsOf(edition).styleName));
    ui_->setupUi(this);
    // A name is plain text from the folder or the user database, never markup.
    for (const ChoosableChild& child : children_) {
        auto* button = new QPushButton(child.name, ui_->childrenGrid);
        button->setProperty("role", QStringLiteral("child"));
        button->setObjectName(QStringLiteral("childButton%1").arg(buttons_.size() + 1));
        button->setAccessibleName(child.name);
        button->setIcon(badgeIcon(badgeOf(child.name), devicePixelRatioF()));
        button->setIconSize(QSize(BadgeSize, BadgeSize));
        button->setAutoDefault(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group_.addButton(button, static_cast<int>(buttons_.size()));
        buttons_.push_back(button);
        names_.push_back(child.name);
    }
    // The group lets the arrow keys move between the buttons as they lie on the screen, as Qt does for grouped
    // buttons; none of them is checkable, so moving never chooses.
    group_.setExclusive(false);
    connect(&group_, &QButtonGroup::idClicked, this, &NameChoiceWindow::choose);
    layOutButtons();
    // The names out of sight scroll into view as the focus reaches them, by Tab, arrows or typing.
    focusFollower_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (std::find(buttons_.begin(), buttons_.end(), now) != buttons_.end())
            ui_->childrenArea->ensureWidgetVisible(now);
    });
    if (!buttons_.empty())
        buttons_.front()->setFocus();
}

// The buttons go before the widget's own children do, which moves the focus: the scrolling stops following
// it first.
NameChoiceWindow::~NameChoiceWindow() { disconnect(focusFollower_); }

std::optional<ChoosableChild> NameChoiceWindow::chosen() const {
    if (!chosen_ || result() != QDialog::Accepted)
        return std::nullopt;
    return children_[*chosen_];
}

void NameChoiceWindow::layOutButtons() {
    const QRect available = (screen() != nullptr ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    int widest = 0;
    for (QPushButton* button : buttons_) {
        button->ensurePolished();
        widest = std::max(widest, button->sizeHint().width());
    }
    const QMargins margins = layout()->contentsMargins() + ui_->childrenLayout->contentsMargins();
    const int spacing = ui_->childrenLayout->horizontalSpacing();
    const int room = available.width() - WindowFrame.width() - margins.left() - margins.right() -
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int fitting = std::max(1, (room + spacing) / std::max(1, widest + spacing));
    const int columns = std::clamp(static_cast<int>(buttons_.size()), 1, std::min(fitting, MostColumns));
    // Columns of one width, so that the names stand in straight rows and columns.
    for (int column = 0; column < columns; ++column)
        ui_->childrenLayout->setColumnMinimumWidth(column, widest);
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        ui_->childrenLayout->addWidget(buttons_[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    // Few children stand together at the top left, not spread over the window.
    ui_->childrenLayout->setRowStretch(ui_->childrenLayout->rowCount(), 1);
    ui_->childrenLayout->setColumnStretch(columns, 1);
    // Tab goes along the names in their order.
    for (std::size_t i = 1; i < buttons_.size(); ++i)
        setTabOrder(buttons_[i - 1], buttons_[i]);
}

void NameChoiceWindow::fitToScreen() {
    const QRect available = (screen() != nullptr ? screen() : QGuiApplication::primaryScreen())->availableGeometry();
    const QSize room = available.size() - WindowFrame;
    // The picture beside the heading counts in the window's size only once it is read.
    ui_->picture->ensureLoaded();
    ensurePolished();
    QSize wanted = sizeHint();
    // Where not every row fits, the scroll bar takes its width beside the buttons.
    if (wanted.height() > room.height())
        wanted.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(wanted.boundedTo(room));
    const QSize outer = size() + WindowFrame;
    move(available.x() + std::max(0, (available.width() - outer.width()) / 2),
         available.y() + std::max(0, (available.height() - outer.height()) / 2));
}

void NameChoiceWindow::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint() || buttons_.empty()) {
        QDialog::keyPressEvent(event);
        return;
    }
    // As in Qt's item views: letters typed in quick succession spell one name, and a new first letter, or the
    // same letter typed again and again, goes on after the button that has the focus to the next name with it.
    const bool newName = !sinceTyped_.isValid() || sinceTyped_.elapsed() > QApplication::keyboardInputInterval();
    sinceTyped_.start();
    typed_ = newName ? text : typed_ + text;
    const bool sameLetter = typed_.count(typed_.at(0)) == typed_.size();
    const auto focused = std::find(buttons_.begin(), buttons_.end(), focusWidget());
    const std::size_t current = focused != buttons_.end() ? static_cast<std::size_t>(focused - buttons_.begin()) : 0;
    const std::size_t from = (newName || sameLetter) && focused != buttons_.end() ? current + 1 : current;
    if (const std::optional<std::size_t> found = nameTyped(names_, sameLetter ? typed_.left(1) : typed_, from))
        buttons_[*found]->setFocus(Qt::ShortcutFocusReason);
    event->accept();
}

void NameChoiceWindow::choose(int index) {
    chosen_ = static_cast<std::size_t>(index);
    accept();
}

} // namespace leerkist::choosing
