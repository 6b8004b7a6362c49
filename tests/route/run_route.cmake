# Runs the program's command line with no display named and compares what it writes to standard
# output and standard error, one after the other, and its exit status with the expected ones.
#   cmake -DPROGRAM=... -DARGS="route;x.csv" -DEXPECTED=x.expected -DSTATUS=0 -P run_route.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        --unset=QT_QPA_PLATFORM ${PROGRAM} ${ARGS}
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULT_VARIABLE status
                TIMEOUT 60)
file(READ ${EXPECTED} expected)
if(NOT status EQUAL STATUS)
  message(FATAL_ERROR "the program exited with ${status}, expected ${STATUS}\n${err}")
endif()
if(NOT "${out}${err}" STREQUAL expected)
  file(WRITE ${EXPECTED}.actual "${out}${err}")
  message(FATAL_ERROR "the program's output differs from ${EXPECTED}: see ${EXPECTED}.actual")
endif()
