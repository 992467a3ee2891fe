// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace leerkist::overview {

// Installs Qt's own translations for the system's language (from Qt's translations folder, Debian's
// qt6-translations-l10n), so file dialogs and standard buttons speak the teacher's language. Gives
// whether a catalogue was found; without one Qt speaks English, as it always did.
bool installQtTranslations(QCoreApplication& app);

} // namespace leerkist::overview
