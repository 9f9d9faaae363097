# The Debian package that `cpack --preset deb` makes from the install rules:
# marquell_<version>_amd64.deb, installed under /usr.
if(NOT (UNIX AND NOT APPLE))
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marquell)
set(CPACK_PACKAGE_VENDOR "Marquell")
set(CPACK_PACKAGE_CONTACT "Marquell developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of the map rotation of a Counter-Strike server")
set(CPACK_PACKAGE_DESCRIPTION
  "Marquell edits the map rotation of a Counter-Strike server on Half-Life,
the file cstrike/mapcycle.txt under the Half-Life install folder: two lists
side by side, the available maps and the rotation, with commands to add,
remove, move, sort, shuffle and save, and ten named presets. Its interface
is in Traditional Chinese.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries come from dpkg-shlibdeps, which adds them to the dependencies below. What it
# cannot see: a font with the Traditional Chinese characters, without which every caption is
# empty boxes; the Arial-sized font of the credits band; Qt's plugin for a Wayland desktop that
# offers no X11; and the locales package, which makes the Big5 locale of a Big5 server's files.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-arphic-uming | fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "locales")
include(CPack)
