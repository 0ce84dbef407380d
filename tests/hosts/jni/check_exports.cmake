# The game library's dynamic symbols: exactly the expected entry points are defined and exported.
#   cmake -DNM=nm -DLIBRARY=libtinypuzzles.so -DEXPECTED="JNI_OnLoad" -P check_exports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${NM} failed on ${LIBRARY}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(names)
foreach(line IN LISTS lines)
  # "address type name"; absolute symbols (type A) are the version nodes, not code or data.
  if(line MATCHES "^[0-9a-fA-F]* +([^A ]) +(.+)$")
    list(APPEND names "${CMAKE_MATCH_2}")
  endif()
endforeach()
list(SORT names)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT names STREQUAL expected)
  list(LENGTH names n)
  message(FATAL_ERROR "${LIBRARY} exports ${n} symbols, expected only ${expected}:\n${out}")
endif()
message(STATUS "exports: ${names}")
