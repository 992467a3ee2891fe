# SPDX-FileCopyrightText: 2026 Leerkist developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installation: both programs and the chooser of a shared classroom PC in a private folder, a launcher for
# each on the PATH that runs it in the user's own Leerkist folder (or the one the child chooses), the data files, desktop entries, software centre metadata, manual pages and
# the icon. CPack makes a Debian package with its copyright file and changelog.
include(GNUInstallDirs)

# Who answers for the package. One place: give another with -DLEERKIST_MAINTAINER="Name <address>" when
# packaging. The default host lies under .invalid, a top-level domain reserved never to exist, so mail
# can never reach a stranger's domain; lintian accepts it as a well-formed host name.
set(LEERKIST_MAINTAINER "Leerkist developers <leerkist@leerkist.invalid>"
    CACHE STRING "Maintainer of the Debian package and author of its changelog: Name <address>")
set(LEERKIST_HOMEPAGE "https://github.com/leerkist/leerkist")
set(LEERKIST_APP_ID io.github.leerkist.Leerkist)
set(LEERKIST_STIL_APP_ID io.github.leerkist.LeerkistStil)
set(LEERKIST_RESULTATEN_APP_ID io.github.leerkist.Resultaten)

set(LEERKIST_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/leerkist)
set(LEERKIST_DATADIR ${CMAKE_INSTALL_DATADIR}/leerkist)
set(LEERKIST_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/leerkist)

# The sound plugin is a shared object of its own that Debian wants to name the C library. If it calls
# nothing in libc directly, the linker's default --as-needed drops it: keep libc, and only libc. It is
# named by its file, because libc.so is a linker script whose contents the state pushed here would not reach.
target_link_libraries(leerkist_tune PRIVATE -Wl,--push-state,--no-as-needed -l:libc.so.6 -Wl,--pop-state)

# What is installed is hardened the way Debian links its programs: every symbol bound at start-up, and
# the relocation tables read-only from then on.
foreach(target IN ITEMS P_Leerkist P_Leerkist_Stil leerkist-kies leerkist_tune leerkist-resultaten)
    target_link_options(${target} PRIVATE "LINKER:-z,relro,-z,now")
endforeach()

install(TARGETS P_Leerkist P_Leerkist_Stil leerkist-kies RUNTIME DESTINATION ${LEERKIST_LIBEXECDIR})
install(TARGETS leerkist_tune LIBRARY DESTINATION ${LEERKIST_LIBEXECDIR})
# The teacher's overview reads any folder it is given, so it needs no launcher and goes straight on the PATH.
install(TARGETS leerkist-resultaten RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/Raadsel.txt data/DiepInTheZee.mp3 DESTINATION ${LEERKIST_DATADIR})

# Each launcher runs its program, and on a shared classroom PC first the chooser in that edition's colours.
set(LAUNCH_CHOOSER leerkist-kies)
foreach(launcher IN ITEMS "leerkist;P_Leerkist;muziek" "leerkist-stil;P_Leerkist_Stil;stil")
    list(GET launcher 0 LAUNCH_NAME)
    list(GET launcher 1 LAUNCH_PROGRAM)
    list(GET launcher 2 LAUNCH_EDITION)
    set(LAUNCH_DATADIR ${LEERKIST_DATADIR})
    set(LAUNCH_LIBEXECDIR ${LEERKIST_LIBEXECDIR})
    configure_file(packaging/launcher.sh.in ${CMAKE_BINARY_DIR}/${LAUNCH_NAME} @ONLY)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/${LAUNCH_NAME} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

# Desktop entries and software centre metadata share each edition's id.
foreach(id IN ITEMS ${LEERKIST_APP_ID} ${LEERKIST_STIL_APP_ID} ${LEERKIST_RESULTATEN_APP_ID})
    install(FILES packaging/${id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES packaging/${id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endforeach()
install(FILES assets/icons/leerkist-32.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME leerkist.png)
install(FILES assets/icons/leerkist-256.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME leerkist.png)
install(FILES assets/icons/leerkist.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES assets/icons/leerkist-resultaten-32.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME leerkist-resultaten.png)
install(FILES assets/icons/leerkist-resultaten-256.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps RENAME leerkist-resultaten.png)
install(FILES assets/icons/leerkist-resultaten.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian copyright file: the machine-readable template with the full CC-BY-SA-4.0 text from LICENSES/
# folded in as a DEP-5 licence paragraph (each line indented, empty lines written as " .").
file(READ LICENSES/CC-BY-SA-4.0.txt LEERKIST_CC_BY_SA_TEXT)
string(REGEX REPLACE "\n+$" "" LEERKIST_CC_BY_SA_TEXT "${LEERKIST_CC_BY_SA_TEXT}")
while(LEERKIST_CC_BY_SA_TEXT MATCHES "\n\n")
    string(REPLACE "\n\n" "\n.\n" LEERKIST_CC_BY_SA_TEXT "${LEERKIST_CC_BY_SA_TEXT}")
endwhile()
string(REPLACE "\n" "\n " LEERKIST_CC_BY_SA_TEXT " ${LEERKIST_CC_BY_SA_TEXT}")
configure_file(packaging/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/copyright DESTINATION ${LEERKIST_DOCDIR})
# The administrator's guide to a classroom's set-up, which the manual pages point to, and the teacher's
# handbook, which the teacher's program opens; left uncompressed, so both open as they are.
install(FILES docs/beheerder.md docs/handleiding.md DESTINATION ${LEERKIST_DOCDIR})

# The changelog and the manual pages are installed compressed the way Debian wants them: gzip -9 without
# the name and time stamp, so the same sources always give the same bytes.
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(leerkist_compressed)
foreach(source IN ITEMS ${CMAKE_BINARY_DIR}/packaging/changelog
                        ${PROJECT_SOURCE_DIR}/packaging/leerkist.1 ${PROJECT_SOURCE_DIR}/packaging/leerkist-stil.1
                        ${PROJECT_SOURCE_DIR}/packaging/leerkist-resultaten.1)
    get_filename_component(name ${source} NAME)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${name}.gz
                       COMMAND gzip -9n -c ${source} > ${CMAKE_BINARY_DIR}/packaging/${name}.gz
                       DEPENDS ${source}
                       COMMENT "Compressing ${name}" VERBATIM)
    list(APPEND leerkist_compressed ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
endforeach()
add_custom_target(leerkist_compressed_docs ALL DEPENDS ${leerkist_compressed})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${LEERKIST_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/packaging/leerkist.1.gz ${CMAKE_BINARY_DIR}/packaging/leerkist-stil.1.gz
              ${CMAKE_BINARY_DIR}/packaging/leerkist-resultaten.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME leerkist)

set(CPACK_GENERATOR DEB)
# Values reach CPack exactly as written here, quotes and semicolons included.
set(CPACK_VERBATIM_VARIABLES YES)
set(CPACK_PACKAGE_NAME leerkist)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Leerkist developers")
set(CPACK_PACKAGE_CONTACT "${LEERKIST_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${LEERKIST_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${LEERKIST_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dutch exercise program for young children: spelling, sums, a riddle")
set(CPACK_PACKAGE_DESCRIPTION [=[
Leerkist is a small exercise program in Dutch for children who are
learning to read, write and count. One child works through a fixed chain
of six windows: copying words, a sheet of sums, finding misspelled words,
a second sheet of sums, a word-search riddle and a closing screen.

Every exercise tells the child which answers are right or wrong and what
the score is. The answers and scores are written to a plain text file in
the child's own Leerkist folder, so a teacher or parent can read them
afterwards; results of earlier runs are kept beside it. A teacher may put
a riddle grid of their own in that folder.

It installs two commands: leerkist, which plays a tune on the closing
screen, and leerkist-stil, which is silent and suits a classroom.

For the teacher, leerkist-resultaten shows every run of a child as a
table and a chart, with the answers of each run and the questions that
go wrong most, and saves them as a PDF report or a spreadsheet table.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Plugins Qt loads at run time: the desktop platform, JPEG pictures, the music's decoder and output, and
# the SQLite driver of the overview's index of what it has read; Qt's Dutch translations, which make its
# dialogs and buttons speak Dutch under a Dutch desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6multimedia6, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, libqt6sql6-sqlite, qt6-translations-l10n, fonts-comic-neue, fonts-ocr-a, fonts-dancingscript, fonts-liberation")
include(CPack)
