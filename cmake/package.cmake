# Installing Tivadex as Linux software: install rules for the calculator's
# files under the usual prefix (/usr in the package) and a Debian package built
# from them with CPack (`cpack -G DEB`, see scripts/package.sh).
#
# Only the calculator is installed: tivadex-setup, the tests, benchmarks and
# fuzz targets have no install rules.
include(GNUInstallDirs)

set(TIVADEX_APP_ID "io.github.tivadex.Tivadex")
set(TIVADEX_PACKAGE_MAINTAINER "The Tivadex developers <maintainers@tivadex.example>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")
set(TIVADEX_HOMEPAGE "https://github.com/tivadex/tivadex")

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(_linux ${CMAKE_SOURCE_DIR}/data/linux)
set(_docdir ${CMAKE_INSTALL_DATADIR}/doc/tivadex)

install(TARGETS tivadex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The help file; the program looks for it beside itself, then in
# ../share/tivadex/.
install(FILES ${CMAKE_SOURCE_DIR}/data/CALC.ELP DESTINATION ${CMAKE_INSTALL_DATADIR}/tivadex)
install(FILES ${_linux}/${TIVADEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_linux}/${TIVADEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/tivadex.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${TIVADEX_APP_ID}.svg)
install(FILES ${_linux}/copyright DESTINATION ${_docdir})

# Debian wants the changelog and the manual page compressed with gzip -9n (no
# name or time stamp, so the same sources give the same package).
find_program(TIVADEX_GZIP gzip REQUIRED)
set(_pkgdir ${CMAKE_BINARY_DIR}/package)
file(MAKE_DIRECTORY ${_pkgdir})
configure_file(${_linux}/changelog.in ${_pkgdir}/changelog @ONLY)
foreach(_pair "${_pkgdir}/changelog|changelog.gz" "${_linux}/tivadex.1|tivadex.1.gz")
  string(REPLACE "|" ";" _pair "${_pair}")
  list(GET _pair 0 _src)
  list(GET _pair 1 _gz)
  execute_process(COMMAND ${TIVADEX_GZIP} -9nc ${_src} OUTPUT_FILE ${_pkgdir}/${_gz}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${_linux}/changelog.in ${_linux}/tivadex.1)
install(FILES ${_pkgdir}/changelog.gz DESTINATION ${_docdir})
install(FILES ${_pkgdir}/tivadex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "tivadex")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Tivadex developers")
set(CPACK_PACKAGE_CONTACT "${TIVADEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "scientific calculator with a paper tape and financial windows")
set(CPACK_PACKAGE_DESCRIPTION
    "Tivadex puts three tools behind one window: a scientific calculator with
ten memory locations that survive a restart and a paper tape that can be
printed or copied; solvers for the areas, volumes and surface areas of
common figures; and windows for loans, annuities and compound interest,
investments, interest rates, currency conversion, pricing and dividend
yields. Every button has its own help topic.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TIVADEX_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "math")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TIVADEX_HOMEPAGE}")
# Dependencies from the libraries the program links (dpkg-shlibdeps), plus
# the fonts its windows are laid out for, the SVG image plugin that draws
# the geometry figures and libcups, which the print check opens at the first
# print (both loaded at run time, so shlibdeps cannot see them).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, libqt6svg6, libcups2")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)
include(CPack)
