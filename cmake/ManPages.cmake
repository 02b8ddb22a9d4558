# The hand-written man pages are templates, man/NAME.1.in, so that no page in a checkout shows
# a version field unfilled. The build fills in the project's version into man/NAME.1 of the
# build tree, which the rendering tests read, and compresses it into man/NAME.1.gz, which is
# what is installed. gzip -n leaves out the name and time stamp, so equal pages make equal
# files.
set(LOSSLESS_MAN_PAGES lossless-join.1 lossless-join-explain.1)
find_program(LOSSLESS_GZIP gzip REQUIRED)

foreach(page IN LISTS LOSSLESS_MAN_PAGES)
  set(built ${PROJECT_BINARY_DIR}/man/${page})
  configure_file(${PROJECT_SOURCE_DIR}/man/${page}.in ${built} @ONLY)
  add_custom_command(OUTPUT ${built}.gz
                     COMMAND ${LOSSLESS_GZIP} -9 -n -c ${built} > ${built}.gz
                     DEPENDS ${built}
                     COMMENT "Compressing man page ${page}")
  list(APPEND LOSSLESS_COMPRESSED_MAN_PAGES ${built}.gz)
  if(BUILD_TESTING)
    add_test(NAME man_page.${page}
             COMMAND ${CMAKE_COMMAND} -DPAGE=${built}
                     -P ${PROJECT_SOURCE_DIR}/tests/man_page_test.cmake)
    set_tests_properties(man_page.${page} PROPERTIES SKIP_REGULAR_EXPRESSION "groff not found")
  endif()
endforeach()
add_custom_target(man_pages ALL DEPENDS ${LOSSLESS_COMPRESSED_MAN_PAGES})
