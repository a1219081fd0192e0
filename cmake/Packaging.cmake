# The Debian package: cpack -G DEB in the build folder makes zunda_<version>_amd64.deb with the
# programs, the plug-in folder (holding the example plug-in), the desktop entry, the icon, the MIME
# types, the systemd units and the documentation. Its library dependencies are found by
# dpkg-shlibdeps.
include(GNUInstallDirs)

set(_doc "${CMAKE_INSTALL_DATADIR}/doc/zunda")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/docs/formats.md" DESTINATION "${_doc}")
install(FILES "${PROJECT_SOURCE_DIR}/dist/debian/copyright" DESTINATION "${_doc}")
# Debian wants the changelog compressed, without a time stamp in the gzip header.
set(_changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz")
add_custom_command(OUTPUT "${_changelog}"
  COMMAND gzip -9nc "${PROJECT_SOURCE_DIR}/dist/debian/changelog" > "${_changelog}"
  DEPENDS "${PROJECT_SOURCE_DIR}/dist/debian/changelog" VERBATIM)
add_custom_target(zunda_changelog ALL DEPENDS "${_changelog}")
install(FILES "${_changelog}" DESTINATION "${_doc}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zunda)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Zunda maintainers <maintainers@zunda.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "call accounting for private telephone exchanges")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "call accounting for private telephone exchanges
 Zunda reads the line a private telephone exchange prints for every call (on its
 serial line, over the network or from a file), decodes it, prices it by the
 tariff tables, keeps it, and lets the owner of the exchange (a firm, an
 office, a hotel) view, filter, print, export, invoice, bill hotel guests,
 archive, graph and dial.
 .
 The package holds the desktop program zunda, the command-line tool zunda-cli
 (capture as a systemd service, listings, CSV, XLSX and PDF exports, monthly
 reports by a systemd timer) and the example conversion plug-in.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: a monospaced font for the PDF files and the printed pages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
