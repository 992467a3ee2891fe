// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Under a Dutch desktop (LC_ALL=nl_NL.UTF-8, set on this test) the overview's dialogs speak Dutch: Qt's own
// translations are loaded by the application set-up, so the folder chooser's buttons and labels are Dutch.
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace leerkist::overview {
namespace {

QString labelText(const QFileDialog& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text() : QStringLiteral("<no label %1>").arg(QString::fromLatin1(name));
}

TEST(DutchDialogs, TheFolderChooserSpeaksDutch) {
    ASSERT_EQ(QLocale().language(), QLocale::Dutch) << "the test runs under LC_ALL=nl_NL.UTF-8";
    // The dialog as "Andere map…" shows it where the platform has no dialog of its own, as offscreen.
    QFileDialog dialog(nullptr, QStringLiteral("Map met uitkomsten kiezen"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    const auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Kiezen"));
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annuleren"));
    EXPECT_EQ(labelText(dialog, "lookInLabel"), QStringLiteral("Zoeken in:"));
    EXPECT_EQ(labelText(dialog, "fileNameLabel"), QStringLiteral("Map:"));
    dialog.close();
}

} // namespace
} // namespace leerkist::overview
