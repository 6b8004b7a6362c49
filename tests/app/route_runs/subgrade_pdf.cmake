# Runs the subgrade command with --output FILE.pdf and no display, then reads the PDF back with
# pdftotext page by page: the heading block on the first page, and on every page of the table
# its grouped headings over its columns' headings, its page number and the page count.
#   cmake -DPROGRAM=... -DPDF=out.pdf "-DARGS=subgrade;route.csv;--profile;…" "-DWORDS=…"
#         "-DTABLE_WORDS=…" -DMIN_PAGES=3 -P subgrade_pdf.cmake
file(REMOVE ${PDF})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        --unset=QT_QPA_PLATFORM ${PROGRAM} ${ARGS} --output ${PDF}
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULT_VARIABLE status
                TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program exited with ${status}\n${out}${err}")
endif()
find_program(PDFINFO pdfinfo REQUIRED)
find_program(PDFTOTEXT pdftotext REQUIRED)
execute_process(COMMAND ${PDFINFO} ${PDF} OUTPUT_VARIABLE info RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT info MATCHES "Pages: +([0-9]+)")
  message(FATAL_ERROR "pdfinfo could not read ${PDF}")
endif()
set(pages ${CMAKE_MATCH_1})
if(pages LESS MIN_PAGES)
  message(FATAL_ERROR "${PDF} has ${pages} pages, expected at least ${MIN_PAGES}")
endif()
if(NOT info MATCHES "Page size: +842(\\.[0-9]+)? x 595")
  message(FATAL_ERROR "${PDF} is not A4 laid across:\n${info}")
endif()
function(page_text page out_var)
  execute_process(COMMAND ${PDFTOTEXT} -layout -f ${page} -l ${page} ${PDF} -
                  OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "pdftotext could not read page ${page} of ${PDF}")
  endif()
  # Each line's words joined by single spaces, as they read.
  string(REGEX REPLACE "[ ]+" " " text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
function(expect_words page text words)
  foreach(word IN LISTS words)
    string(FIND "${text}" "${word}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "\"${word}\" is not on page ${page} of ${PDF}; its text:\n${text}")
    endif()
  endforeach()
endfunction()
page_text(1 first)
expect_words(1 "${first}" "${WORDS}")
foreach(page RANGE 2 ${pages})
  page_text(${page} text)
  expect_words(${page} "${text}" "${TABLE_WORDS};第 ${page} 页 共 ${pages} 页")
endforeach()
