# Starts the program without a usable display: it must end with status 1 and say why, in
# Chinese and English, instead of aborting. -DPROGRAM=... -DDISPLAY_VALUE= (empty: no display)
if(DISPLAY_VALUE STREQUAL "")
  set(display_setting --unset=DISPLAY)
else()
  set(display_setting DISPLAY=${DISPLAY_VALUE})
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
          ${display_setting} ${PROGRAM}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 30)
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "exit status ${status}, expected 1\nstandard error:\n${err}")
endif()
foreach(words "无法打开窗口" "Cannot open the window" "DISPLAY")
  string(FIND "${err}" "${words}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "standard error does not say \"${words}\":\n${err}")
  endif()
endforeach()
