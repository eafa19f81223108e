# Installing nuvelo as a desktop program (`make install`, `cmake --install`) and its Debian package
# (`make deb`, CPack). Everything is in the component "nuvelo":
#
#   bin/nuvelo, bin/nuvelo-cli
#   lib/<architecture>/nuvelo/nuvelo-pdf.so          nuvelo-cli's PDF module (NUVELO_PDF_MODULE_DIR)
#   share/nuvelo/nuvelo.chm                          the help file, found as <exe dir>/../share/nuvelo
#   share/applications/nuvelo.desktop                the menu entry
#   share/icons/hicolor/{32…256,scalable}/apps/      the icon, PNG sizes and SVG
#   share/metainfo/io.github.nuvelo.nuvelo.metainfo.xml
#   share/man/man1/nuvelo.1.gz, nuvelo-cli.1.gz
#   share/doc/nuvelo/copyright, changelog.gz         the licences and the package's history
#
# The folders are fixed rather than taken from GNUInstallDirs: the programs find their help file and
# module by the path from bin/, so they must not be moved apart.

set(NUVELO_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS nuvelo nuvelo-cli RUNTIME DESTINATION bin COMPONENT nuvelo)
install(TARGETS nuvelo_pdf LIBRARY DESTINATION ${NUVELO_PDF_MODULE_DIR} COMPONENT nuvelo)
install(FILES ${CMAKE_SOURCE_DIR}/help/nuvelo.chm DESTINATION share/nuvelo COMPONENT nuvelo)
install(FILES ${NUVELO_PACKAGING_DIR}/nuvelo.desktop DESTINATION share/applications COMPONENT nuvelo)
install(FILES ${NUVELO_PACKAGING_DIR}/io.github.nuvelo.nuvelo.metainfo.xml DESTINATION share/metainfo
        COMPONENT nuvelo)
foreach(size 32 48 64 128 256)
  install(FILES ${NUVELO_PACKAGING_DIR}/icons/hicolor/${size}x${size}/nuvelo.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT nuvelo)
endforeach()
install(FILES ${NUVELO_PACKAGING_DIR}/icons/nuvelo.svg DESTINATION share/icons/hicolor/scalable/apps
        COMPONENT nuvelo)

# Manual pages and the changelog are installed compressed, as man and Debian expect; -n leaves the name
# and time out so that the same page gives the same bytes.
set(NUVELO_COMPRESSED_DOCS)
foreach(doc man/nuvelo.1 man/nuvelo-cli.1 changelog)
  get_filename_component(name ${doc} NAME)
  set(compressed ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(
    OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND gzip -9 -n -c ${NUVELO_PACKAGING_DIR}/${doc} > ${compressed}
    DEPENDS ${NUVELO_PACKAGING_DIR}/${doc}
    COMMENT "Compressing ${doc}"
    VERBATIM
  )
  list(APPEND NUVELO_COMPRESSED_DOCS ${compressed})
endforeach()
add_custom_target(nuvelo_compressed_docs ALL DEPENDS ${NUVELO_COMPRESSED_DOCS})
add_dependencies(nuvelo-cli nuvelo_compressed_docs)
install(FILES ${CMAKE_BINARY_DIR}/packaging/nuvelo.1.gz ${CMAKE_BINARY_DIR}/packaging/nuvelo-cli.1.gz
        DESTINATION share/man/man1 COMPONENT nuvelo)
# The licences in Debian's machine-readable form, and the package's history: nuvelo is its own
# upstream (a native package), so the history is changelog.gz.
install(FILES ${NUVELO_PACKAGING_DIR}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION share/doc/nuvelo COMPONENT nuvelo)

# The Debian package: `cpack -G DEB` in the build folder writes nuvelo_<version>_<arch>.deb. The
# libraries it needs (Qt 6, libchm, …) are read from the programs by dpkg-shlibdeps; the IPA Gothic
# font is named by hand, because the window substitutes it for the designed Japanese font by name.
set(NUVELO_DEB_MAINTAINER "nuvelo developers <nuvelo@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nuvelo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${NUVELO_DEB_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sun and moon almanac for places in Japan")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NUVELO_DEB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The package's programs and module without their symbol tables (`make install` keeps them).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The extended description; the synopsis line above it is CPACK_PACKAGE_DESCRIPTION_SUMMARY.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[nuvelo computes, for a date from 2000 to 2100 and one of 51 built-in places
or a typed longitude, latitude and elevation, sunrise, sunset, dawn, dusk and
the sun's transit, moonrise, moonset and the moon's transit with azimuths and
altitudes, the moon's age and tide name, and the solar terms, in Japan
Standard Time. The window shows a day, a month or a year with a month calendar
and an altitude chart; nuvelo-cli writes the same files for scripts.

日本の観測地のための日・月の暦計算。2000〜2100 年の日付について、日出・日没・
夜明・日暮・南中、月出・月没・月南中、月齢・潮汐、24節気を日本標準時で計算し、
一覧、月間カレンダー、高度グラフで表示し、テキスト、CSV、iCalendar、PDF に
書き出します。]=])
set(CPACK_COMPONENTS_ALL nuvelo)
include(CPack)

if(NUVELO_BUILD_TESTS)
  # Installs into a temporary root with DESTDIR and checks the files and the validators; and, beside it,
  # builds the Debian package into a temporary folder and checks it with lintian. The two are among the
  # longest tests: their cost starts them first when CTest has no times of its own yet.
  add_test(NAME nuvelo_install_test
           COMMAND sh ${NUVELO_PACKAGING_DIR}/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR} ${PROJECT_VERSION} ${NUVELO_PDF_MODULE_DIR})
  add_test(NAME nuvelo_package_test
           COMMAND sh ${NUVELO_PACKAGING_DIR}/package_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                   ${CMAKE_SOURCE_DIR} ${NUVELO_PDF_MODULE_DIR})
  set_tests_properties(nuvelo_install_test nuvelo_package_test PROPERTIES COST 100)
endif()
