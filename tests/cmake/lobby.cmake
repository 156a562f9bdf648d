# The game executable through scripts/play, into the lobby and machine 1:
#   play.GuestSeesTheLobbyAndEntersMachineOne  a desktop guest sees both
#     lobby pages and enters machine 1 from its tile
#   play.PhoneGuestDownloadsMachineOneAndEntersIt  a phone guest downloads
#     machine 1's package from the local server, then enters it
# The pictures stay in the build tree as the runs' artifacts
# (test_artifacts/lobby/). Run with -P, this file is the check itself.
if(CMAKE_SCRIPT_MODE_FILE)
  file(MAKE_DIRECTORY ${DIR})
  if(MODE STREQUAL "phone")
    set(shots phone_absent.png phone_installed.png phone_machine1.png)
    # A device of its own: saved settings and packages start empty.
    set(data ${DIR}/phone_data)
    file(REMOVE_RECURSE ${data})
    file(MAKE_DIRECTORY ${data})
    set(envs XDG_DATA_HOME=${data} SLOTS_PLAY_GAMES=${GAMES})
    set(args --set platform=android --set bridge=fake)
  else()
    set(shots lobby_page1.png lobby_page2.png machine1.png)
    set(envs)
    set(args)
  endif()
  foreach(f ${shots})
    file(REMOVE ${DIR}/${f})
  endforeach()
  file(READ ${SCRIPT} text)
  string(REPLACE "\${DIR}" "${DIR}" text "${text}")
  file(WRITE ${DIR}/${MODE}_session.txt "${text}")
  execute_process(COMMAND env SLOTS_BUILD_DIR=${BUILD_DIR} SLOTS_PLAY_NO_BUILD=1 SDL_AUDIODRIVER=dummy ${envs}
      ${PLAY} --headless ${args} --script ${DIR}/${MODE}_session.txt
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 150)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scripts/play exited with ${rc}:\n${out}\n${err}")
  endif()
  foreach(f ${shots})
    if(NOT EXISTS ${DIR}/${f})
      message(FATAL_ERROR "the session reported success but wrote no ${DIR}/${f}")
    endif()
    file(READ ${DIR}/${f} header LIMIT 8 HEX)
    if(NOT header STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${DIR}/${f} is not a PNG")
    endif()
  endforeach()
  if(MODE STREQUAL "phone" AND NOT EXISTS ${data}/slots/slots_games/magic_wild/project.manifest)
    message(FATAL_ERROR "the package was not installed in the device's writable folder")
  endif()
  return()
endif()

if(TARGET slots AND TARGET fake_server_bin AND EXISTS ${CMAKE_SOURCE_DIR}/scripts/play)
  foreach(entry "GuestSeesTheLobbyAndEntersMachineOne|desktop|guest_lobby_session.txt"
                "PhoneGuestDownloadsMachineOneAndEntersIt|phone|phone_lobby_session.txt")
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 mode)
    list(GET parts 2 script)
    add_test(NAME play.${name}
      COMMAND ${CMAKE_COMMAND} -DMODE=${mode} -DPLAY=${CMAKE_SOURCE_DIR}/scripts/play -DBUILD_DIR=${CMAKE_BINARY_DIR}
        -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/lobby/${script}
        -DGAMES=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/lobby/games
        -DDIR=${CMAKE_BINARY_DIR}/test_artifacts/lobby -P ${CMAKE_CURRENT_LIST_FILE})
    set_tests_properties(play.${name} PROPERTIES TIMEOUT 180)
  endforeach()
endif()
