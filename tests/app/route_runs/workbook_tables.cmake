# The example tables saved as .xlsx by LibreOffice (headless, as a designer's spreadsheet saves
# them) read back to the same route as their CSV: the same standard output and standard error,
# the file's name aside; the sheet chosen by name; a damaged workbook refused with a message.
#   cmake -DPROGRAM=... -DSOURCE=repository -DWORK=dir -P workbook_tables.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(SOFFICE soffice REQUIRED)

function(run_program out_var err_var status_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                          --unset=QT_QPA_PLATFORM ${PROGRAM} ${ARGN}
                  WORKING_DIRECTORY ${WORK}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 60)
  set(${out_var} "${out}" PARENT_SCOPE)
  set(${err_var} "${err}" PARENT_SCOPE)
  set(${status_var} "${status}" PARENT_SCOPE)
endfunction()

# Each example as LibreOffice saves it: comma-separated UTF-8 read from line 1.
foreach(name route 直曲表 超高取值表)
  file(COPY ${SOURCE}/examples/${name}.csv DESTINATION ${WORK})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK} ${SOFFICE}
                          -env:UserInstallation=file://${WORK}/profile --headless
                          "--infilter=Text - txt - csv (StarCalc):44,34,76,1"
                          --convert-to xlsx --outdir ${WORK} ${WORK}/${name}.csv
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status TIMEOUT 120)
  if(NOT status EQUAL 0 OR NOT EXISTS ${WORK}/${name}.xlsx)
    message(FATAL_ERROR "LibreOffice could not save ${name}.xlsx (${status}):\n${out}${err}")
  endif()
endforeach()

# same_as_csv(args...): ARGS with @EXT@ as csv and as xlsx give the same run.
function(same_as_csv)
  string(REPLACE "@EXT@" "csv" csv_args "${ARGN}")
  string(REPLACE "@EXT@" "xlsx" xlsx_args "${ARGN}")
  run_program(csv_out csv_err csv_status ${csv_args})
  run_program(xlsx_out xlsx_err xlsx_status ${xlsx_args})
  string(REPLACE ".xlsx" ".csv" xlsx_err "${xlsx_err}")
  if(NOT csv_out STREQUAL xlsx_out OR NOT csv_err STREQUAL xlsx_err
     OR NOT csv_status STREQUAL xlsx_status)
    message(FATAL_ERROR "${xlsx_args} differs from ${csv_args}:\n"
                        "csv (${csv_status}):\n${csv_out}${csv_err}\n"
                        "xlsx (${xlsx_status}):\n${xlsx_out}${xlsx_err}")
  endif()
  if(csv_out STREQUAL "" AND csv_status EQUAL 0)
    message(FATAL_ERROR "${csv_args} wrote nothing")
  endif()
endfunction()

same_as_csv(route route.@EXT@)
same_as_csv(check route.@EXT@)
same_as_csv(route route.@EXT@ --interval 50 --sheet route)
same_as_csv(route 直曲表.@EXT@ --i1 -2 --criteria 超高取值表.@EXT@)
# Without I1 the table is refused the same way, its line numbers the sheet's rows.
same_as_csv(route 直曲表.@EXT@)

# expect_refusal(file message args...): the program refuses FILE with status 1 and MESSAGE.
function(expect_refusal file message)
  run_program(out err status route ${file} ${ARGN})
  string(FIND "${err}" "${message}" at)
  if(NOT status EQUAL 1 OR at EQUAL -1 OR NOT out STREQUAL "")
    message(FATAL_ERROR "${file} ${ARGN}: expected status 1 and “${message}”, got ${status}:\n"
                        "${out}${err}")
  endif()
endfunction()

expect_refusal(route.xlsx "工作簿中没有名为“另一表”的工作表；工作表有：“route”。" --sheet 另一表)
# A workbook cut short: the zip's central directory is lost.
file(READ ${WORK}/route.xlsx whole HEX)
string(SUBSTRING "${whole}" 0 2000 head)
file(WRITE ${WORK}/cut.hex "${head}")
execute_process(COMMAND xxd -r -p ${WORK}/cut.hex ${WORK}/cut.xlsx RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write cut.xlsx")
endif()
expect_refusal(cut.xlsx "文件是损坏的 .xlsx 工作簿（zip 压缩包无法解开）")
# The old binary format: told how to save it.
file(WRITE ${WORK}/old.hex "d0cf11e0a1b11ae10000000000000000")
execute_process(COMMAND xxd -r -p ${WORK}/old.hex ${WORK}/old.xls)
expect_refusal(old.xls "另存为”保存为 Excel 工作簿（.xlsx）或 CSV")
