# The hand-written man pages, with the project's version filled in, land in man/ of the build
# tree; that copy is what is installed and what the rendering tests read.
set(LOSSLESS_MAN_PAGES lossless-join.1 lossless-join-explain.1)

foreach(page IN LISTS LOSSLESS_MAN_PAGES)
  configure_file(${PROJECT_SOURCE_DIR}/man/${page} ${PROJECT_BINARY_DIR}/man/${page} @ONLY)
  if(BUILD_TESTING)
    add_test(NAME man_page.${page}
             COMMAND ${CMAKE_COMMAND} -DPAGE=${PROJECT_BINARY_DIR}/man/${page}
                     -P ${PROJECT_SOURCE_DIR}/tests/man_page_test.cmake)
    set_tests_properties(man_page.${page} PROPERTIES SKIP_REGULAR_EXPRESSION "groff not found")
  endif()
endforeach()
