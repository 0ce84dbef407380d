# Warning and sanitizer settings shared by every target of the project.
add_library(tp_options INTERFACE)
target_compile_options(tp_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough)
if(TP_WERROR)
  target_compile_options(tp_options INTERFACE -Werror)
endif()
if(TP_SANITIZE)
  target_compile_options(tp_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(tp_options INTERFACE -fsanitize=address,undefined)
endif()

# tp_add_test(NAME name SOURCES ... LIBS ...): a GoogleTest executable registered with CTest.
function(tp_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} tp_engine_internals GTest::gtest GTest::gtest_main
                                            tp_options)
  # Each property gets one value: a ";" inside a value does not survive test discovery, and an
  # empty LABELS would swallow the next property name.
  set(props ENVIRONMENT "TP_ASSETS_DIR=${TP_ASSETS_DIR}"
            ENVIRONMENT_MODIFICATION "TP_SOURCE_DIR=set:${PROJECT_SOURCE_DIR}")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  gtest_discover_tests(${T_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES ${props})
endfunction()

