// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ReadProblem.h"

#include <cerrno>

namespace leerkist::results {

// Maps errno values to fixed Dutch sentences, several codes sharing one. The version for writing
// picks out the codes that need other words and hands the rest to the version for reading, so a
// sentence added for reading also shows up for writing and must make sense there, or get a case of
// its own.
std::string readProblemText(int err) {
    switch (err) {
    case ENOENT:
        return "Bestaat niet (meer)";
    case EACCES:
    case EPERM:
        return "Geen toegang";
    case ENOTDIR:
        return "Is geen map";
    case EISDIR:
        return "Is een map, geen bestand";
    case ELOOP:
        return "Verwijst naar zichzelf (kringverwijzing)";
    case ENAMETOOLONG:
        return "De naam is te lang";
    case EIO:
        return "Leesfout op de schijf of de stick";
    case EMFILE:
    case ENFILE:
        return "Er zijn te veel bestanden tegelijk open";
    case ENOMEM:
        return "Te weinig geheugen vrij";
    case EBUSY:
    case ETXTBSY:
        return "In gebruik door een ander programma";
    case EOVERFLOW:
    case EFBIG:
        return "Te groot om te lezen";
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return "Het apparaat is er niet (meer)";
    case ESTALE:
    case ENOTCONN:
    case ETIMEDOUT:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNABORTED:
    case ECONNRESET:
        return "De netwerkmap is niet bereikbaar";
    // On Linux EWOULDBLOCK equals EAGAIN and ENOTSUP equals EOPNOTSUPP, so adding a case for
    // either would not compile.
    case EAGAIN:
    case EINTR:
        return "Even niet te lezen; probeer het straks opnieuw";
    case EINVAL:
    case EOPNOTSUPP:
        return "Kan op deze plek niet gelezen worden";
    default:
        return "Kan niet gelezen worden (systeemfout " + std::to_string(err) + ")";
    }
}

bool meansOwnLimit(const std::string& reason) {
    return reason == readProblemText(EMFILE) || reason == readProblemText(ENFILE) ||
           reason == readProblemText(ENOMEM);
}

std::string writeProblemText(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return "De schijf is vol";
    case EROFS:
        return "Op deze schijf mag niet geschreven worden";
    case EFBIG:
        return "Te groot om te schrijven";
    case EAGAIN:
    case EINTR:
        return "Even niet te schrijven; probeer het straks opnieuw";
    case EINVAL:
    case EOPNOTSUPP:
        return "Kan op deze plek niet geschreven worden";
    case EIO:
        return "Schrijffout op de schijf of de stick";
    // Zero means that no errno is known, so the sentence leaves out the number.
    case 0:
        return "Kan niet geschreven worden";
    default:
        break;
    }
    const std::string read = readProblemText(err);
    // Recognises the fallback of readProblemText by its opening words, so the two must change
    // together. ENOENT passes unchanged as "Bestaat niet (meer)", while an unlisted code gets the
    // sentence for writing with its number.
    if (read.rfind("Kan niet gelezen worden", 0) == 0)
        return "Kan niet geschreven worden (systeemfout " + std::to_string(err) + ")";
    return read;
}

} // namespace leerkist::results
