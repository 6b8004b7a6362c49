# Runs the route command with --output FILE.pdf and no display, then reads the PDF back with
# pdftotext: the title, the heading block, every curve's name and the page numbers must be there.
#   cmake -DPROGRAM=... -DROUTE=examples/route.csv -DPDF=out.pdf "-DWORDS=JD1;JD2"
#         ["-DARGS=--project;名称"] -P route_pdf.cmake
file(REMOVE ${PDF})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        --unset=QT_QPA_PLATFORM ${PROGRAM} route ${ROUTE} ${ARGS} --output ${PDF}
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULT_VARIABLE status
                TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program exited with ${status}\n${out}${err}")
endif()
# Qt may warn on standard error about the session (no XDG_RUNTIME_DIR); the program itself says
# nothing when it succeeds.
if(NOT out STREQUAL "" OR err MATCHES "superelevation：")
  message(FATAL_ERROR "the program wrote:\n${out}${err}")
endif()
find_program(PDFTOTEXT pdftotext REQUIRED)
execute_process(COMMAND ${PDFTOTEXT} -layout ${PDF} -
                OUTPUT_VARIABLE text
                ERROR_VARIABLE err
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pdftotext could not read ${PDF}: ${err}")
endif()
# Each line's words joined by single spaces, as they read.
string(REGEX REPLACE "[ ]+" " " text "${text}")
foreach(word IN LISTS WORDS)
  string(FIND "${text}" "${word}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "\"${word}\" is not in ${PDF}; its text:\n${text}")
  endif()
endforeach()
