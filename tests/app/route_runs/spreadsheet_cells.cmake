# Writes the superelevation table of a curve table whose names look like formulas as a CSV file
# and as tab-separated text, opens each in LibreOffice Calc (headless, as WPS and Excel would open
# it, double quotes as text delimiters) and reads its cells back: no cell may be a formula, each
# name must be a text cell holding the text written, and the slopes must still be numbers.
#   cmake -DPROGRAM=... -DROUTE=formula_names.csv -DWORK=dir -P spreadsheet_cells.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(SOFFICE soffice REQUIRED)

# open_as_sheet(file filter cells...): FILE written by the program, imported with the CSV filter's
# options FILTER, must hold each of CELLS and no formula.
function(open_as_sheet name filter)
  set(written ${WORK}/${name})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM ${PROGRAM} route ${ROUTE} --interval 100
                          --output ${written}
                  OUTPUT_VARIABLE out
                  ERROR_VARIABLE err
                  RESULT_VARIABLE status
                  TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the program exited with ${status}\n${out}${err}")
  endif()
  # A profile of its own, so that no other LibreOffice of the machine is disturbed or waited for.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK} ${SOFFICE}
                          -env:UserInstallation=file://${WORK}/profile --headless
                          "--infilter=Text - txt - csv (StarCalc):${filter}" --convert-to fods --outdir ${WORK} ${written}
                  OUTPUT_VARIABLE out
                  ERROR_VARIABLE err
                  RESULT_VARIABLE status
                  TIMEOUT 120)
  get_filename_component(stem ${name} NAME_WE)
  set(sheet_file ${WORK}/${stem}.fods)
  if(NOT status EQUAL 0 OR NOT EXISTS ${sheet_file})
    message(FATAL_ERROR "LibreOffice could not open ${written} (${status}):\n${out}${err}")
  endif()
  file(READ ${sheet_file} sheet)
  string(FIND "${sheet}" "table:formula=" formula)
  if(NOT formula EQUAL -1)
    message(FATAL_ERROR "a cell of ${written} opens as a formula: see ${sheet_file}")
  endif()
  foreach(cell IN LISTS ARGN)
    string(FIND "${sheet}" "${cell}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "no cell ${cell} in ${sheet_file}")
    endif()
  endforeach()
endfunction()

# The names as the spreadsheet holds them, in the flat file's XML.
set(common_cells
    "<text:p>&apos;=HYPERLINK(&quot;http://x&quot;,&quot;y&quot;)</text:p>"
    "<text:p>&apos;+1+1</text:p>"
    "<text:p>&apos;=cmd|&apos; /C calc&apos;!A0</text:p>"
    "office:value-type=\"float\" office:value=\"-4\"")
# Comma-separated, double quotes, UTF-8 (76), from line 1: the CSV keeps a name's quotes inside
# its own; a tab or a line break in a name is a blank in every output.
open_as_sheet(comma.csv 44,34,76,1 ${common_cells}
              "<text:p>&apos;-2+3 甲</text:p>"
              "<text:p>&apos;@SUM(A1) 乙</text:p>"
              "<text:p>&quot;=1+1&quot;</text:p>")
# Tab-separated (9), double quotes: the quotes around a name would be taken away, so the name in
# them is guarded too.
open_as_sheet(tabs.txt 9,34,76,1 ${common_cells}
              "<text:p>&apos;-2+3 甲</text:p>"
              "<text:p>&apos;@SUM(A1) 乙</text:p>"
              "<text:p>&apos;&quot;=1+1&quot;</text:p>")
