# Runs one golden case: kvx-preprocess --temp TMP ARGS in the cases
# directory, whose standard output must equal NAME.out and whose standard
# error NAME.err, byte for byte, once the temporary names are made steady:
# "<tmp>" for the case's temporary directory, "<dir>" for the directory of
# the test scripts, "tmpN" for the N-th temporary file.
file(READ "${CASES}/${NAME}.args" _args_text)
string(STRIP "${_args_text}" _args_text)
string(REPLACE "@DIR@" "${SCRIPTS}" _args_text "${_args_text}")
separate_arguments(_args UNIX_COMMAND "${_args_text}")
file(REMOVE_RECURSE "${TEMP}")
file(MAKE_DIRECTORY "${TEMP}")
execute_process(COMMAND "${TOOL}" --temp "${TEMP}" ${_args}
                WORKING_DIRECTORY "${CASES}"
                OUTPUT_VARIABLE _output ERROR_VARIABLE _errors RESULT_VARIABLE _result)
file(REMOVE_RECURSE "${TEMP}")
if(NOT _result EQUAL 0)
  message(FATAL_ERROR "kvx-preprocess failed (${_result}): ${_errors}")
endif()
foreach(_var _output _errors)
  string(REPLACE "${TEMP}" "<tmp>" ${_var} "${${_var}}")
  string(REPLACE "${SCRIPTS}" "<dir>" ${_var} "${${_var}}")
  string(REPLACE "${CASES}" "<cases>" ${_var} "${${_var}}")
  string(REGEX REPLACE "kvx[0-9]+-([0-9]+)\\.tmp" "tmp\\1" ${_var} "${${_var}}")
endforeach()
file(READ "${CASES}/${NAME}.out" _expected_output)
file(READ "${CASES}/${NAME}.err" _expected_errors)
if(NOT _output STREQUAL _expected_output)
  message(FATAL_ERROR "output differs from ${NAME}.out:\n--- got\n${_output}--- expected\n${_expected_output}")
endif()
if(NOT _errors STREQUAL _expected_errors)
  message(FATAL_ERROR "errors differ from ${NAME}.err:\n--- got\n${_errors}--- expected\n${_expected_errors}")
endif()
