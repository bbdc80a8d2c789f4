# Installation into a prefix and desktop integration.
# The layout keeps the executable's directory and share/vostrel/ side by side, which is how
# the installed executable finds its assets (<bin>/../share/vostrel).

set(packaging_dir ${CMAKE_CURRENT_LIST_DIR})

install(TARGETS vostrel RUNTIME DESTINATION ${VOSTREL_BINDIR})

# Data files with their provenance and licence texts; the scripts that made them stay
# in tools/.
# DejaVu comes from fonts-dejavu-core, and with VOSTREL_SYSTEM_CJK_FONT the CJK font from
# fonts-noto-cjk; the source tree's copies serve a game run from the build directory.
if(NOT VOSTREL_SYSTEM_CJK_FONT)
  install(FILES
    ${PROJECT_SOURCE_DIR}/assets/fonts/PelvaroPuzzleCJK.ttf
    ${PROJECT_SOURCE_DIR}/assets/fonts/NotoSansCJK-copyright
    ${PROJECT_SOURCE_DIR}/assets/fonts/README
    DESTINATION share/vostrel/assets/fonts)
endif()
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
foreach(size 16 24 32 48 64 128 256 512)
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
