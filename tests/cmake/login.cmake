# The game executable end to end through scripts/play: a guest logs in on a
# phone platform (scripted platform bridge, a local update server that finds
# the game up to date) and reaches the lobby with its top and bottom bars;
# the picture of the lobby stays in the build tree as the run's artifact.
add_executable(login_update_stub ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/login/UpdateStub.cpp)
target_link_libraries(login_update_stub PRIVATE PkgConfig::HTTPLIB OpenSSL::SSL OpenSSL::Crypto)
slots_target_warnings(login_update_stub)

if(TARGET slots AND TARGET fake_server_bin AND EXISTS ${CMAKE_SOURCE_DIR}/scripts/play)
  add_test(NAME play.GuestLoginReachesLobby
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/login_play_test.sh ${CMAKE_SOURCE_DIR}/scripts/play ${CMAKE_BINARY_DIR}
      $<TARGET_FILE:login_update_stub> ${CMAKE_SOURCE_DIR}/res/project.manifest
      ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/login/guest_session.txt
      ${CMAKE_BINARY_DIR}/test_artifacts/login/guest_lobby.png)
  set_tests_properties(play.GuestLoginReachesLobby PROPERTIES TIMEOUT 180)
endif()
