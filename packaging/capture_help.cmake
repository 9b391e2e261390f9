# Writes a program's --help text to a file, for its manual page.
#   cmake -DPROGRAM=... -DOUTPUT=... -P capture_help.cmake
execute_process(COMMAND ${PROGRAM} --help OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed: ${result}")
endif()
