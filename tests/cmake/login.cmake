# The game executable end to end through scripts/play: a guest logs in on a
# phone platform (scripted platform bridge) and reaches the lobby; the
# picture of the login screen stays in the build tree as the run's artifact.
# The session needs the game's server link.
if(TARGET slots AND TARGET fake_server_bin AND EXISTS ${CMAKE_SOURCE_DIR}/scripts/play
   AND EXISTS ${CMAKE_SOURCE_DIR}/src/app/network/NetworkDelegate.h)
  add_test(NAME play.GuestLoginReachesLobby
    COMMAND ${CMAKE_COMMAND} -DPLAY=${CMAKE_SOURCE_DIR}/scripts/play -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/fixtures/login/guest_session.txt
      -DSHOT=${CMAKE_BINARY_DIR}/test_artifacts/login/login_screen.png
      -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/login_play_test.cmake)
  set_tests_properties(play.GuestLoginReachesLobby PROPERTIES TIMEOUT 180)
endif()
