# Runs velmora-cli mkdict and spell on a small word list and compares the
# output line by line. Called by ctest with CLI, WORDS and WORK set.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${CLI} mkdict ${WORDS} ${WORK}/velmora.dct
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "10 words in 1 segments; 1 words skipped (not in cp1252)\n")
  message(FATAL_ERROR "mkdict: ${rc} ${out}")
endif()

execute_process(COMMAND ${CLI} --dir ${WORK} spell the Teh thecat École x zzz
                RESULT_VARIABLE rc OUTPUT_VARIABLE out)
set(expected "the ok\nTeh: Tea, Ten, The, Then, A, A, A\nthecat: the cat, the, then, tea, ten, a, a, a\nÉcole ok\nx ok\nzzz: a, a\n")
if(NOT rc EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "spell printed:\n${out}\nexpected:\n${expected}")
endif()
if(EXISTS ${WORK}/velmorau.dct)
  message(FATAL_ERROR "spell created a user dictionary")
endif()

execute_process(COMMAND ${CLI} --dir ${WORK}/missing spell the RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "spell without a main dictionary returned ${rc}")
endif()
