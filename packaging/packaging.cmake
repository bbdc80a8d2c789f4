# Installation into a prefix, desktop integration and the Debian package.
# The layout keeps games/ and share/vostrel/ side by side, which is how the installed
# executable finds its assets (<games>/../share/vostrel).

set(VOSTREL_APP_ID org.example.PelvarosPuzzle)
set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS vostrel RUNTIME DESTINATION games)

# Data files with their provenance and licence texts; the scripts that made them stay
# in tools/.
# DejaVu comes from the fonts-dejavu-core package the game depends on; the source tree's
# copies serve only a game run from the build directory.
install(FILES
  ${PROJECT_SOURCE_DIR}/assets/fonts/PelvaroPuzzleCJK.ttf
  ${PROJECT_SOURCE_DIR}/assets/fonts/NotoSansCJK-copyright
  ${PROJECT_SOURCE_DIR}/assets/fonts/README
  DESTINATION share/vostrel/assets/fonts)
# The unmodified source photographs in levels/sources/ stay in the source package.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/levels
  DESTINATION share/vostrel/assets
  FILES_MATCHING PATTERN "*.jpg" PATTERN "CREDITS" PATTERN "sources" EXCLUDE)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/audio
  DESTINATION share/vostrel/assets
  FILES_MATCHING PATTERN "*.ogg" PATTERN "README" PATTERN "MUSIC")

install(FILES ${packaging_dir}/${VOSTREL_APP_ID}.desktop DESTINATION share/applications)
# The release entry carries the project version.
configure_file(${packaging_dir}/${VOSTREL_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/docs/${VOSTREL_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/docs/${VOSTREL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaging_dir}/icons/${VOSTREL_APP_ID}.svg
  DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 64 128 256 512)
  install(FILES ${packaging_dir}/icons/${size}x${size}/${VOSTREL_APP_ID}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and the changelog are installed compressed, as Debian wants them; the pages
# carry the project version.
set(docs_dir ${CMAKE_BINARY_DIR}/docs)
set(compressed_docs)
function(vostrel_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${source} ${output}
    DEPENDS ${source} VERBATIM)
  set(compressed_docs ${compressed_docs} ${output} PARENT_SCOPE)
endfunction()
foreach(lang en de)
  configure_file(${PROJECT_SOURCE_DIR}/man/${lang}/vostrel.6.in ${docs_dir}/${lang}/vostrel.6 @ONLY)
  vostrel_gzip(${docs_dir}/${lang}/vostrel.6 ${docs_dir}/${lang}/vostrel.6.gz)
endforeach()
vostrel_gzip(${packaging_dir}/changelog ${docs_dir}/changelog.gz)
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})

# The changelog names the version it describes; it must be the one being built.
file(STRINGS ${packaging_dir}/changelog changelog_head LIMIT_COUNT 1)
if(NOT changelog_head MATCHES "^vostrel \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog begins with \"${changelog_head}\", not version ${PROJECT_VERSION}")
endif()

install(FILES ${docs_dir}/en/vostrel.6.gz DESTINATION share/man/man6)
install(FILES ${docs_dir}/de/vostrel.6.gz DESTINATION share/man/de/man6)
# The level credits name each photograph's author and licence, which the copyright file
# sums up by licence.
install(FILES ${packaging_dir}/copyright ${docs_dir}/changelog.gz
  ${PROJECT_SOURCE_DIR}/assets/levels/CREDITS DESTINATION share/doc/vostrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vostrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pelvaro's Puzzle developers")
set(CPACK_PACKAGE_CONTACT "The Pelvaro's Puzzle developers <hello@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jigsaw puzzle game with forty photographs")
set(CPACK_PACKAGE_DESCRIPTION
  "Pelvaro's Puzzle cuts one of forty photographs into 30 to 110 jigsaw pieces
with generated knobs and holes. Drag the pieces onto the board until the
picture is whole; loose pieces lie scattered on the table, in a grid or in two
scrolling trays, and may start turned. The game in progress is saved as you
play, every solve is kept in a gallery and unlocks the next photograph, and
the interface speaks 22 languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/pelvaro")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Runtime library dependencies come from the executable itself (dpkg-shlibdeps); the
# fonts it does not ship are named here, and the JPEG library the photo import writes its
# copies with, which must stay libjpeg-turbo for the DCT scales it decodes at.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libjpeg62-turbo")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
