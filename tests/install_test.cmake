# Installs the build tree into a scratch prefix and checks what lands there: the two tools and
# their compressed man pages, the page's files when the build has a page, nothing else; and,
# for the Debian package only, the copyright file (the MIT licence) and changelog.Debian.gz.
#   cmake -DBUILD=path/to/build -DSCRATCH=path/to/scratch [-DPAGE_DIR=built/page] -P install_test.cmake

cmake_minimum_required(VERSION 3.25)

function(installedFiles component result)
  file(REMOVE_RECURSE ${SCRATCH})
  set(componentOption)
  if(component)
    set(componentOption --component ${component})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${SCRATCH} ${componentOption}
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE messages)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install ${componentOption}: status ${status}\n${messages}")
  endif()
  file(GLOB_RECURSE files RELATIVE ${SCRATCH} ${SCRATCH}/*)
  list(SORT files)
  set(${result} "${files}" PARENT_SCOPE)
endfunction()

function(expectEqual what actual expected)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${what}:\n  got      ${actual}\n  expected ${expected}")
  endif()
endfunction()

set(expected bin/lossless-join bin/lossless-join-explain
    share/man/man1/lossless-join-explain.1.gz share/man/man1/lossless-join.1.gz)
if(PAGE_DIR)
  file(GLOB_RECURSE pageFiles RELATIVE ${PAGE_DIR} ${PAGE_DIR}/*)
  if(NOT "index.html" IN_LIST pageFiles)
    message(FATAL_ERROR "${PAGE_DIR}: no index.html; is the page built?")
  endif()
  list(TRANSFORM pageFiles PREPEND share/lossless-join/web/)
  list(APPEND expected ${pageFiles})
endif()
list(SORT expected)
installedFiles("" files)
expectEqual("cmake --install" "${files}" "${expected}")

installedFiles(Debian files)
expectEqual("cmake --install --component Debian" "${files}"
            "share/doc/lossless-join/changelog.Debian.gz;share/doc/lossless-join/copyright")
file(READ ${SCRATCH}/share/doc/lossless-join/copyright copyright)
foreach(field "Copyright: 2026 the lossless-join authors\n" "License: Expat\n Permission is hereby granted")
  string(FIND "${copyright}" "${field}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "copyright file without \"${field}\":\n${copyright}")
  endif()
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
