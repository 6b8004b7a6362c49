# Runs the program's command line with no display named and compares what it writes to standard
# output, to standard error and, if named, to a file, one after the other, and its exit status
# with the expected ones.
#   cmake -DPROGRAM=... -DARGS="route;x.csv" -DEXPECTED=x.expected -DSTATUS=0 [-DWRITTEN=out.csv]
#         -P run_route.cmake
if(WRITTEN)
  file(REMOVE ${WRITTEN})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        --unset=QT_QPA_PLATFORM ${PROGRAM} ${ARGS}
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULT_VARIABLE status
                TIMEOUT 60)
set(actual "${out}${err}")
if(WRITTEN)
  file(READ ${WRITTEN} written)
  string(APPEND actual "${written}")
endif()
file(READ ${EXPECTED} expected)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "the program exited with ${status}, expected ${STATUS}\n${err}")
endif()
if(NOT actual STREQUAL expected)
  file(WRITE ${EXPECTED}.actual "${actual}")
  message(FATAL_ERROR "the program's output differs from ${EXPECTED}: see ${EXPECTED}.actual")
endif()
