# What the package holds besides the programs: the units, the kiosk session,
# the man pages, the documents and the sample quorim.ini; then CPack's Debian
# package of all of it (`cpack` in the build folder, scripts/package.sh).
set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${out})

# Units live in /lib/systemd/system on Debian 12.
set(QUORIM_SYSTEMD_UNIT_DIR /lib/systemd/system CACHE STRING "Where the units are installed")
foreach(unit quorim-server.service quorim-kiosk.service)
  configure_file(${pkg}/${unit}.in ${out}/${unit} @ONLY)
  install(FILES ${out}/${unit} DESTINATION ${QUORIM_SYSTEMD_UNIT_DIR})
endforeach()
configure_file(${pkg}/quorim-kiosk-session.in ${out}/quorim-kiosk-session @ONLY)
install(PROGRAMS ${out}/quorim-kiosk-session DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/quorim)
install(FILES ${pkg}/quorim-kiosk.pam DESTINATION /etc/pam.d RENAME quorim-kiosk)
install(FILES ${pkg}/quorimclient.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# Compressed as Debian wants them: gzip -9n, no name or time inside.
function(quorim_gzip source target)
  add_custom_command(OUTPUT ${target} COMMAND gzip -9nc ${source} > ${target} DEPENDS ${source} VERBATIM)
endfunction()
set(compressed "")
foreach(program quorimclient quorim-server quorim-data)
  quorim_gzip(${pkg}/man/${program}.1 ${out}/${program}.1.gz)
  list(APPEND compressed ${out}/${program}.1.gz)
  install(FILES ${out}/${program}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
quorim_gzip(${pkg}/changelog ${out}/changelog.Debian.gz)
list(APPEND compressed ${out}/changelog.Debian.gz)

# Every setting with its default, from the settings list of the code.
add_custom_command(OUTPUT ${out}/quorim.ini COMMAND quorim-sample-ini > ${out}/quorim.ini
                   DEPENDS quorim-sample-ini VERBATIM)
add_custom_target(quorim_package_files ALL DEPENDS ${compressed} ${out}/quorim.ini)
install(FILES ${out}/quorim.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/quorim)

set(doc ${CMAKE_INSTALL_DATADIR}/doc/quorim)
install(FILES ${pkg}/copyright ${out}/changelog.Debian.gz ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${doc})
install(FILES ${pkg}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME quorim)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorim)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT "Quorim developers <quorim@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "court-reservation terminal of a sports club")
# CPack puts the summary first; this is the long part.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The self-service terminal of a club with four courts, for a mini PC with a
touch screen. Members log in with a touch key (an iButton on a 1-Wire probe)
or with their number and secret code, book a court for an hour, confirm that
they play, join a court, cancel, and book fixed weekly hours; coaches book
lessons, event accounts block courts; managers keep the member file, the
settings and the nightly backups.

The package holds the terminal (quorimclient), the club server that serves
the club's terminals over TCP or TLS (quorim-server) and the data companion
(quorim-data), a systemd unit for the server and a kiosk unit that runs the
terminal full screen in the cage compositor. It makes the quorim user and
/var/lib/quorim with a commented sample quorim.ini, and enables no unit.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/quorim")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the programs open at run time besides the libraries they link: the
# fonts of the screens, Qt's Wayland platform (xcb comes with libqt6gui6),
# the sound and TLS plugins' libraries, adduser for the postinst.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "adduser, fonts-liberation2, qt6-wayland, libqt6multimedia6, libssl3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "cage, xwayland, pipewire-pulse | pulseaudio")
# CARD_READER=PCSC reads its cards through pcscd and a reader driver; the
# court lights speak to a broker that usually runs elsewhere.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pcscd, libccid, mosquitto-clients")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${pkg}/debian/postinst ${pkg}/debian/prerm ${pkg}/debian/postrm ${pkg}/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
