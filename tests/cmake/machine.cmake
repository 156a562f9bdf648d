# The game executable end to end through scripts/play on the desktop: a test
# player logs in, enters machine 1 through the script's machine command (as
# a lobby tile would), spins three times and keeps a picture of the machine
# under test_artifacts/machine/. Run with -P, this file is the check itself.
if(CMAKE_SCRIPT_MODE_FILE)
  get_filename_component(dir ${SHOT} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  file(REMOVE ${SHOT})
  file(READ ${SCRIPT} text)
  string(REPLACE "\${SHOT}" "${SHOT}" text "${text}")
  file(WRITE ${dir}/spin_session.txt "${text}")
  execute_process(COMMAND env SLOTS_BUILD_DIR=${BUILD_DIR} SLOTS_PLAY_NO_BUILD=1 SDL_AUDIODRIVER=dummy
      ${PLAY} --headless --script ${dir}/spin_session.txt
    WORKING_DIRECTORY ${dir}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 150)
  if(NOT rc EQUAL 0)
    string(REGEX MATCH "slots: script [^\n]*" failed "${err}")
    message(FATAL_ERROR "the machine session exited with ${rc}: ${failed}")
  endif()
  if(NOT EXISTS ${SHOT})
    message(FATAL_ERROR "the machine session wrote no ${SHOT}")
  endif()
  file(READ ${SHOT} magic LIMIT 8 HEX)
  if(NOT magic STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${SHOT} is not a PNG")
  endif()
  return()
endif()

if(TARGET slots AND TARGET fake_server_bin AND EXISTS ${CMAKE_SOURCE_DIR}/scripts/play)
  add_test(NAME play.MachineSessionSpinsThreeTimes
    COMMAND ${CMAKE_COMMAND} -DPLAY=${CMAKE_SOURCE_DIR}/scripts/play -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DSCRIPT=${CMAKE_SOURCE_DIR}/tests/fixtures/machine/spin_session.txt
      -DSHOT=${CMAKE_BINARY_DIR}/test_artifacts/machine/machine_spins.png -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(play.MachineSessionSpinsThreeTimes PROPERTIES TIMEOUT 180)
endif()

# A scripted big win on machine 1: the popup over the machine, then the won
# lines over the reels, both kept as pictures under test_artifacts/machine/.
if(TARGET slots AND TARGET fake_server_bin)
  add_test(NAME play.MachineSessionShowsABigWinAndItsLines
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/machine/bigwin_play_test.sh $<TARGET_FILE:slots>
      $<TARGET_FILE:fake_server_bin> ${CMAKE_BINARY_DIR}/runtime/res/config
      ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/machine/bigwin_session.txt
      ${CMAKE_BINARY_DIR}/test_artifacts/machine)
  set_tests_properties(play.MachineSessionShowsABigWinAndItsLines PROPERTIES TIMEOUT 180)
endif()
