# Writes the superelevation table of a curve table whose names look like formulas as a CSV file,
# opens it in LibreOffice Calc (headless, as WPS and Excel would open it) and reads its cells back:
# no cell may be a formula, each name must be a text cell holding the text written, and the slopes
# must still be numbers.
#   cmake -DPROGRAM=... -DROUTE=formula_names.csv -DWORK=dir -P spreadsheet_cells.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(csv ${WORK}/names.csv)
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        --unset=QT_QPA_PLATFORM ${PROGRAM} route ${ROUTE} --interval 100
                        --output ${csv}
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULT_VARIABLE status
                TIMEOUT 60)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the program exited with ${status}\n${out}${err}")
endif()
find_program(SOFFICE soffice REQUIRED)
# The CSV import as a user's: comma-separated, double quotes, UTF-8 (76), from line 1. A profile
# of its own, so that no other LibreOffice of the machine is disturbed or waited for.
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK} ${SOFFICE}
                        -env:UserInstallation=file://${WORK}/profile --headless
                        --infilter=CSV:44,34,76,1 --convert-to fods --outdir ${WORK} ${csv}
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err
                RESULT_VARIABLE status
                TIMEOUT 120)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/names.fods)
  message(FATAL_ERROR "LibreOffice could not open ${csv} (${status}):\n${out}${err}")
endif()
file(READ ${WORK}/names.fods sheet)
string(FIND "${sheet}" "table:formula=" formula)
if(NOT formula EQUAL -1)
  message(FATAL_ERROR "a cell of ${csv} opens as a formula: see ${WORK}/names.fods")
endif()
# The names as the spreadsheet holds them, in the flat file's XML.
set(cells
    "<text:p>&apos;=HYPERLINK(&quot;http://x&quot;,&quot;y&quot;)</text:p>"
    "<text:p>&apos;+1+1</text:p>"
    "<text:p>&apos;-2+3<text:tab/>甲</text:p>"
    "<text:p>&apos;@SUM(A1)</text:p><text:p>乙</text:p>"
    "<text:p>&apos;=cmd|&apos; /C calc&apos;!A0</text:p>"
    "office:value-type=\"float\" office:value=\"-4\"")
foreach(cell IN LISTS cells)
  string(FIND "${sheet}" "${cell}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "no cell ${cell} in ${WORK}/names.fods")
  endif()
endforeach()
