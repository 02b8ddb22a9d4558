# The page (web/) in a native build: where emscripten and nlohmann-json are both installed, the
# target `web_page` runs web/build.sh into web-page/ of this build, so the page is built with
# the tools, installed under share/lossless-join/web/ and carried by the package. `page_zip`
# packs it for a release. The tools never wait for it: `--target lossless-join` leaves it out.
find_program(LOSSLESS_JOIN_EMCMAKE emcmake)
# AUTO decides at every configure, so installing emscripten later is enough.
set(LOSSLESS_JOIN_PAGE AUTO CACHE STRING "Build the web page with emscripten, install and package it (AUTO, ON, OFF)")
set_property(CACHE LOSSLESS_JOIN_PAGE PROPERTY STRINGS AUTO ON OFF)
set(buildPage ${LOSSLESS_JOIN_PAGE})
if(buildPage STREQUAL "AUTO")
  set(buildPage OFF)
  if(LOSSLESS_JOIN_EMCMAKE AND TARGET lossless-join-explain AND NOT LOSSLESS_JOIN_SANITIZE)
    set(buildPage ON)
  elseif(NOT LOSSLESS_JOIN_EMCMAKE)
    message(STATUS "emscripten not found (Debian: emscripten): the web page is not built")
  endif()
endif()
if(NOT buildPage)
  return()
endif()
if(NOT LOSSLESS_JOIN_EMCMAKE OR NOT TARGET lossless-join-explain)
  message(FATAL_ERROR "The web page needs emscripten and nlohmann-json "
                      "(Debian: emscripten nlohmann-json3-dev)")
endif()

set(LOSSLESS_JOIN_PAGE_BUILD ${PROJECT_BINARY_DIR}/web-page)
set(LOSSLESS_JOIN_PAGE_DIR ${LOSSLESS_JOIN_PAGE_BUILD}/web/page)
# web/build.sh is a build of its own, under emcmake. It runs again only when a file it compiles
# or copies has changed: starting it costs a configure of its own.
file(GLOB_RECURSE pageInputs CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h
     ${PROJECT_SOURCE_DIR}/src/*.txt ${PROJECT_SOURCE_DIR}/web/*
     ${PROJECT_SOURCE_DIR}/examples/*)
set(pageStamp ${LOSSLESS_JOIN_PAGE_BUILD}/page.stamp)
add_custom_command(
  OUTPUT ${pageStamp}
  COMMAND ${PROJECT_SOURCE_DIR}/web/build.sh ${LOSSLESS_JOIN_PAGE_BUILD}
  COMMAND ${CMAKE_COMMAND} -E touch ${pageStamp}
  DEPENDS ${pageInputs} ${PROJECT_SOURCE_DIR}/CMakeLists.txt
  COMMENT "Building the web page with emscripten into ${LOSSLESS_JOIN_PAGE_DIR}"
  VERBATIM)
add_custom_target(web_page ALL DEPENDS ${pageStamp})

include(GNUInstallDirs)
install(DIRECTORY ${LOSSLESS_JOIN_PAGE_DIR}/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lossless-join/web COMPONENT Runtime)

# The page as one file to hand out: lossless-join-page-VERSION.zip, its files in a folder of
# the same name.
set(pageZipName lossless-join-page-${PROJECT_VERSION})
set(pageZipStage ${PROJECT_BINARY_DIR}/page-zip)
add_custom_target(page_zip
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${pageZipStage}
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${LOSSLESS_JOIN_PAGE_DIR} ${pageZipStage}/${pageZipName}
  COMMAND ${CMAKE_COMMAND} -E chdir ${pageZipStage}
          ${CMAKE_COMMAND} -E tar cf ${PROJECT_BINARY_DIR}/${pageZipName}.zip --format=zip ${pageZipName}
  COMMAND ${CMAKE_COMMAND} -E echo "page: ${PROJECT_BINARY_DIR}/${pageZipName}.zip"
  DEPENDS web_page
  VERBATIM)
