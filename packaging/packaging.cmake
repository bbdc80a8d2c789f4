# Installation into a prefix, desktop integration and the Debian package.
# The layout keeps bin/ and share/vostrel/ side by side, which is how the installed
# executable finds its assets (<bin>/../share/vostrel).

set(VOSTREL_APP_ID org.example.PelvarosPuzzle)
set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})

if(TARGET vostrel)
  install(TARGETS vostrel RUNTIME DESTINATION bin)
endif()

# Data files with their provenance and licence texts; the scripts that made them stay
# in tools/.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/fonts
  DESTINATION share/vostrel/assets
  FILES_MATCHING PATTERN "*.ttf" PATTERN "*-copyright" PATTERN "README")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/levels
  DESTINATION share/vostrel/assets
  FILES_MATCHING PATTERN "*.jpg" PATTERN "CREDITS")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/audio
  DESTINATION share/vostrel/assets
  FILES_MATCHING PATTERN "*.ogg" PATTERN "README")

install(FILES ${packaging_dir}/${VOSTREL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${packaging_dir}/${VOSTREL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaging_dir}/icons/${VOSTREL_APP_ID}.svg
  DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 64 128 256 512)
  install(FILES ${packaging_dir}/icons/${size}x${size}/${VOSTREL_APP_ID}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# The command line speaks German, so the German page is the default one.
install(FILES ${PROJECT_SOURCE_DIR}/man/vostrel.6 DESTINATION share/man/man6)
install(FILES ${PROJECT_SOURCE_DIR}/man/en/vostrel.6 DESTINATION share/man/en/man6)
install(FILES ${packaging_dir}/copyright DESTINATION share/doc/vostrel)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vostrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pelvaro's Puzzle developers")
set(CPACK_PACKAGE_CONTACT "The Pelvaro's Puzzle developers <hello@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "jigsaw puzzle game with forty photographs")
set(CPACK_PACKAGE_DESCRIPTION
  "Pelvaro's Puzzle cuts one of forty photographs into 30 to 110 jigsaw pieces with
generated knobs and holes. Drag the pieces onto the board until the picture is whole;
loose pieces lie scattered on the table, in a grid or in two scrolling trays, and may
start turned. The game in progress is saved as you play, every solve is kept in a
gallery and unlocks the next photograph, and the interface speaks 22 languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/pelvaro")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Runtime library dependencies come from the executable itself (dpkg-shlibdeps).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
