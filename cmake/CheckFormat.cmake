# Fails when a C++ file of the game, its tests, benchmarks or fuzz targets is not as clang-format
# (.clang-format at the root) would write it, and names each such file. `bash scripts/format.sh`
# rewrites them. Run by ctest: cmake -DROOT=<repository> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
set(files "")
foreach(folder src tests bench fuzz)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(APPEND files ${found})
endforeach()
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE report)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]+:[0-9]+:[0-9]+: error" places "${report}")
  set(unformatted "")
  foreach(place IN LISTS places)
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error$" "" name "${place}")
    list(APPEND unformatted ${name})
  endforeach()
  list(REMOVE_DUPLICATES unformatted)
  list(JOIN unformatted "\n  " text)
  message(FATAL_ERROR "not formatted as .clang-format says (bash scripts/format.sh rewrites them):\n  ${text}")
endif()
