# The Debian package: cpack -G DEB in the build folder makes zunda_<version>_amd64.deb with the
# programs, the plug-in folder (holding the example plug-in), the desktop entry, the icon, the MIME
# types, the systemd units and the documentation. Its library dependencies are found by
# dpkg-shlibdeps.
include(GNUInstallDirs)

set(_doc "${CMAKE_INSTALL_DATADIR}/doc/zunda")
install(FILES "${PROJECT_SOURCE_DIR}/README.md" "${PROJECT_SOURCE_DIR}/docs/formats.md" DESTINATION "${_doc}")
install(FILES "${PROJECT_SOURCE_DIR}/dist/debian/copyright" DESTINATION "${_doc}")
# Debian wants the changelog and the manual pages compressed, without a time stamp in the gzip
# header (a native package: changelog.gz).
set(_changelog "${CMAKE_CURRENT_BINARY_DIR}/changelog.gz")
add_custom_command(OUTPUT "${_changelog}"
  COMMAND gzip -9nc "${PROJECT_SOURCE_DIR}/dist/debian/changelog" > "${_changelog}"
  DEPENDS "${PROJECT_SOURCE_DIR}/dist/debian/changelog" VERBATIM)
set(_manpages)
foreach(page zunda.1 zunda-cli.1)
  add_custom_command(OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/${page}.gz"
    COMMAND gzip -9nc "${PROJECT_SOURCE_DIR}/dist/man/${page}" > "${CMAKE_CURRENT_BINARY_DIR}/${page}.gz"
    DEPENDS "${PROJECT_SOURCE_DIR}/dist/man/${page}" VERBATIM)
  list(APPEND _manpages "${CMAKE_CURRENT_BINARY_DIR}/${page}.gz")
endforeach()
add_custom_target(zunda_package_docs ALL DEPENDS "${_changelog}" ${_manpages})
install(FILES "${_changelog}" DESTINATION "${_doc}")
install(FILES ${_manpages} DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zunda)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Zunda maintainers <maintainers@zunda.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "call accounting for private telephone exchanges")
set(CPACK_PACKAGE_DESCRIPTION "Zunda reads the line a private telephone exchange prints for every call (on its
serial line, over the network or from a file), decodes it, prices it by the
tariff tables, keeps it, and lets the owner of the exchange (a firm, an office,
a hotel) view, filter, print, export, invoice, bill hotel guests, archive,
graph and dial.

The package holds the desktop program zunda, the command-line tool zunda-cli
(listings, CSV, XLSX and PDF exports, monthly reports by a systemd timer, the
capture as a systemd service) and the example conversion plug-in.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION comm)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: a monospaced font for the PDF files and the printed pages.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-dejavu-core")
# The window needs a platform plug-in of Qt; xdg-utils hands files to the mail program.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-qpa-plugins, xdg-utils")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
