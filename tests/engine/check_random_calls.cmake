# Game code draws its random numbers from the engine's seeded source, tp::arc4random(). The C
# library declares a global arc4random of its own, so an unqualified call outside namespace tp
# compiles and silently breaks repeatable runs: every call must name tp::.
#   cmake -DROOT=source-dir -P check_random_calls.cmake
set(bad)
foreach(area app kit scenes games game hosts)
  file(GLOB_RECURSE files ${ROOT}/${area}/*.cpp ${ROOT}/${area}/*.h)
  foreach(f IN LISTS files)
    file(STRINGS ${f} lines REGEX "arc4random")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "//.*$" "" code "${line}")
      string(REPLACE "tp::arc4random" "" code "${code}")
      if(code MATCHES "arc4random")
        file(RELATIVE_PATH rel ${ROOT} ${f})
        list(APPEND bad "${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n  " shown "${bad}")
  message(FATAL_ERROR "arc4random without tp:: (the C library's unseeded one):\n  ${shown}")
endif()
