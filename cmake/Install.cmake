# What `cmake --install` puts where, and the Debian package scripts/package makes of it.
include(GNUInstallDirs)

install(TARGETS quorvel ftx-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The program finds this pack from its own folder: <prefix>/bin/../share/quorvel/wave.
install(DIRECTORY ${QUORVEL_VOICE_PACK_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvel/wave)
install(FILES packaging/quorvel.cfg.example DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvel)
install(FILES doc/quorvel.1 doc/ftx-sim.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES README.md packaging/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The service that runs Quorvel on the first console for a board without a screen. It
# names the installed program, so it is made when installing, for the prefix installed to
# (also one given with `cmake --install --prefix`, and /usr in the package).
install(CODE "
  set(QUORVEL_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/quorvel@.service.in\"
                 \"${CMAKE_BINARY_DIR}/packaging/quorvel@.service\" @ONLY)")
install(FILES ${CMAKE_BINARY_DIR}/packaging/quorvel@.service DESTINATION lib/systemd/system)

# The Debian package: installed to /usr, its run-time dependencies computed from the
# binaries by dpkg-shlibdeps, plus a font for the window; the speech engine and sox only
# recommended, for remaking or extending voice packs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Quorvel developers <quorvel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "speaking keyboard front panel for the FTX transceiver")
# The extended description; CPack puts the summary above it and indents it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Quorvel drives the FTX amateur-radio transceiver over its serial CAT port
and tells the operator everything by speech: the frequency after every
change, the mode, the meters and every setting it changes. Every function
is one or two keys away, in a window or in a text terminal, so it is made
for operators who work without sight.

It keeps 100 memory channels and the last state of 14 bands, lets other
programs share the radio through a relay port or the network rig protocol,
and comes with a default voice pack and a simulated radio for practice.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core | fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "espeak-ng, sox")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_STRIP_FILES ON)
# Debian's own form inside the package: compressed manual pages and a changelog.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebianStaging.cmake)
set(CPACK_QUORVEL_CHANGELOG ${CMAKE_SOURCE_DIR}/packaging/changelog)
include(CPack)
