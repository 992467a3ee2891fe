# Installation: both programs in a private folder, a launcher for each on the PATH that runs it in the
# user's own Leerkist folder, the data files, desktop entries and the icon. CPack makes a Debian package.
include(GNUInstallDirs)

set(LEERKIST_LIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/leerkist)
set(LEERKIST_DATADIR ${CMAKE_INSTALL_DATADIR}/leerkist)

install(TARGETS P_Leerkist P_Leerkist_Stil RUNTIME DESTINATION ${LEERKIST_LIBEXECDIR})
install(TARGETS leerkist_media LIBRARY DESTINATION ${LEERKIST_LIBEXECDIR})
install(FILES data/Raadsel.txt data/DiepInTheZee.mp3 DESTINATION ${LEERKIST_DATADIR})

foreach(launcher IN ITEMS "leerkist;P_Leerkist" "leerkist-stil;P_Leerkist_Stil")
    list(GET launcher 0 LAUNCH_NAME)
    list(GET launcher 1 LAUNCH_PROGRAM)
    set(LAUNCH_DATADIR ${LEERKIST_DATADIR})
    set(LAUNCH_LIBEXECDIR ${LEERKIST_LIBEXECDIR})
    configure_file(packaging/launcher.sh.in ${CMAKE_BINARY_DIR}/${LAUNCH_NAME} @ONLY)
    install(PROGRAMS ${CMAKE_BINARY_DIR}/${LAUNCH_NAME} DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()

install(FILES packaging/leerkist.desktop packaging/leerkist-stil.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES assets/icons/leerkist-32.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps
        RENAME leerkist.png)
install(FILES assets/icons/leerkist-256.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps
        RENAME leerkist.png)
install(FILES assets/icons/leerkist.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME leerkist)
set(CPACK_PACKAGE_VENDOR "Leerkist")
set(CPACK_PACKAGE_CONTACT "Leerkist <leerkist@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Oefenprogramma voor jonge kinderen: spellen, rekenen en een raadsel")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Plugins Qt loads at run time: the desktop platform, JPEG pictures, and the music's decoder and output.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, libqt6multimedia6, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-comic-neue, fonts-ocr-a, fonts-dancingscript, fonts-liberation")
include(CPack)
