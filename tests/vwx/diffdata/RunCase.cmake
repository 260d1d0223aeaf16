# Runs one golden case: kvx-diffdump ARGS NAME.left NAME.right in the cases
# directory, whose output must equal NAME.out byte for byte.
file(READ "${CASES}/${NAME}.args" _args_text)
string(STRIP "${_args_text}" _args_text)
separate_arguments(_args UNIX_COMMAND "${_args_text}")
execute_process(COMMAND "${DUMP}" ${_args} "${NAME}.left" "${NAME}.right"
                WORKING_DIRECTORY "${CASES}"
                OUTPUT_VARIABLE _output ERROR_VARIABLE _errors RESULT_VARIABLE _result)
file(READ "${CASES}/${NAME}.out" _expected)
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "kvx-diffdump failed (${_result}): ${_errors}")
endif()
if(NOT _output STREQUAL _expected)
  message(FATAL_ERROR "output differs from ${NAME}.out:\n--- got\n${_output}--- expected\n${_expected}")
endif()
