# Renders one man page with every groff warning on, and through `man -l` where man is
# installed; any message on standard error fails: a page that warns here may render wrongly
# elsewhere. Skips when groff is absent.
#   cmake -DPAGE=path/to/page.1 -P man_page_test.cmake

function(expectCleanRendering what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE messages)
  if(NOT status EQUAL 0 OR NOT messages STREQUAL "")
    message(FATAL_ERROR "${what} ${PAGE}: status ${status}\n${messages}")
  endif()
endfunction()

find_program(GROFF groff)
if(NOT GROFF)
  message("groff not found; ${PAGE} not rendered")
  return()
endif()
expectCleanRendering("groff -ww -z -man" ${GROFF} -ww -z -man ${PAGE})

find_program(MAN man)
if(MAN)
  execute_process(COMMAND ${MAN} --version RESULT_VARIABLE manStatus OUTPUT_QUIET ERROR_QUIET)
  if(manStatus EQUAL 0)
    expectCleanRendering("man --warnings=w -l" ${MAN} --warnings=w -l ${PAGE})
  endif()
endif()
