# The game headless against the local game server (scripts/play): a new
# player's lobby opens the quest window from the bottom bar, shows both
# tabs and closes it. The pictures stay under test_artifacts/quest_lobby.
# Run with -P, this file is the check itself.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND env SLOTS_BUILD_DIR=${BUILD_DIR} SLOTS_PLAY_NO_BUILD=1 SDL_AUDIODRIVER=dummy
      ${PLAY} --headless --script ${SCRIPT}
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the quest session exited with ${rc}:\n${out}\n${err}")
  endif()
  foreach(f quest_daily.png quest_game.png lobby_after_quests.png)
    if(NOT EXISTS ${WORK}/${f})
      message(FATAL_ERROR "the quest session wrote no ${WORK}/${f}:\n${err}")
    endif()
  endforeach()
  return()
endif()

if(TARGET slots AND TARGET fake_server_bin)
  add_test(NAME play.QuestWindowOpensFromTheLobby
    COMMAND ${CMAKE_COMMAND} -DPLAY=${CMAKE_SOURCE_DIR}/scripts/play -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/quest/quest_lobby.txt
      -DWORK=${CMAKE_BINARY_DIR}/test_artifacts/quest_lobby -P ${CMAKE_CURRENT_LIST_FILE})
  set_tests_properties(play.QuestWindowOpensFromTheLobby PROPERTIES TIMEOUT 180)
endif()
