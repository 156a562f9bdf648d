# The game run by a script whose third line fails: non-zero, naming line 3.
execute_process(COMMAND env SDL_AUDIODRIVER=dummy ${GAME} --headless --script ${SCRIPT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(rc EQUAL 0)
  message(FATAL_ERROR "a failing script reported success:\n${err}")
endif()
if(NOT err MATCHES "line 3: the scene is 'LoginScene', not 'LobbyScene'")
  message(FATAL_ERROR "the failing line is not named:\n${err}")
endif()
