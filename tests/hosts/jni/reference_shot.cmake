# The desktop program's frame at 6.5 s of a first launch, for the JVM test to compare with.
#   cmake -DPROGRAM=tinypuzzles -DASSETS=dir -DDATA=dir -DSHOT=file.png -P reference_shot.cmake
file(REMOVE_RECURSE ${DATA})
file(REMOVE ${SHOT})
file(WRITE ${DATA}.txt "wait 6.5\nshot ${SHOT}\n")
execute_process(COMMAND ${PROGRAM} --headless --window 1024x768 --seed 1 --data-dir ${DATA}
                        --assets ${ASSETS} --script ${DATA}.txt
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS ${SHOT})
  message(FATAL_ERROR "the desktop program made no screenshot (exit ${rc})")
endif()
