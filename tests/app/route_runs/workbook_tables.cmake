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

# Each table's sheet chosen by name in one workbook whose first sheet holds notes: the same run as
# with the table's CSV, the standard error aside (it names the file).
file(WRITE ${WORK}/断链.csv "断链前桩号,断链后桩号\nK1+500,K1+480\n")
foreach(name 变坡点表 地面线)
  file(COPY ${SOURCE}/examples/${name}.csv DESTINATION ${WORK})
endforeach()
execute_process(COMMAND /usr/bin/python3 ${CMAKE_CURRENT_LIST_DIR}/named_sheets.py ${SOURCE}
                        ${WORK}/各表.xlsx RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "could not write 各表.xlsx")
endif()

# same_run(csv_args -- xlsx_args): the same standard output and status, a table written.
function(same_run)
  list(FIND ARGN "--" split)
  list(SUBLIST ARGN 0 ${split} csv_args)
  math(EXPR after "${split} + 1")
  list(SUBLIST ARGN ${after} -1 xlsx_args)
  run_program(csv_out csv_err csv_status ${csv_args})
  run_program(xlsx_out xlsx_err xlsx_status ${xlsx_args})
  if(NOT csv_out STREQUAL xlsx_out OR NOT csv_status STREQUAL xlsx_status OR NOT csv_status EQUAL 0
     OR csv_out STREQUAL "")
    message(FATAL_ERROR "${xlsx_args} differs from ${csv_args}:\n"
                        "csv (${csv_status}):\n${csv_out}${csv_err}\n"
                        "xlsx (${xlsx_status}):\n${xlsx_out}${xlsx_err}")
  endif()
endfunction()

same_run(route 直曲表.csv --i1 -2 --criteria 超高取值表.csv --breaks 断链.csv --
         route 直曲表.xlsx --i1 -2 --criteria 各表.xlsx --criteria-sheet 取值
         --breaks 各表.xlsx --breaks-sheet 断链)
set(section --pavement 7 --shoulder 0.75 --interval 50)
same_run(subgrade route.csv ${section} --profile 变坡点表.csv --ground 地面线.csv --
         subgrade route.xlsx ${section} --profile 各表.xlsx --profile-sheet 变坡点
         --ground 各表.xlsx --ground-sheet 地面线)

# A sheet the workbook does not have: refused with the workbook's sheets, for every table.
set(sheets "工作表有：“说明”、“断链”、“取值”、“变坡点”、“地面线”。")
expect_refusal(直曲表.csv "无法读取超高取值表“各表.xlsx”：工作簿中没有名为“超高”的工作表；${sheets}"
               --i1 -2 --criteria 各表.xlsx --criteria-sheet 超高)
expect_refusal(route.csv "无法读取断链表“各表.xlsx”：工作簿中没有名为“链”的工作表；${sheets}"
               --breaks 各表.xlsx --breaks-sheet 链)
run_program(out err status subgrade route.csv ${section} --profile 各表.xlsx
            --profile-sheet 变坡点 --ground 各表.xlsx --ground-sheet 地面)
string(FIND "${err}" "无法读取地面线表“各表.xlsx”：工作簿中没有名为“地面”的工作表；${sheets}" at)
if(NOT status EQUAL 1 OR at EQUAL -1)
  message(FATAL_ERROR "--ground-sheet 地面: ${status}\n${out}${err}")
endif()
# Without its sheet option a workbook's first sheet is read: the notes, no table.
run_program(out err status route route.csv --breaks 各表.xlsx)
if(status EQUAL 0)
  message(FATAL_ERROR "--breaks 各表.xlsx read its notes as 断链: ${out}${err}")
endif()
