# The game executable end to end through scripts/play: the local server is
# started, the game reaches the login scene headless and writes a picture.
if(TARGET slots AND TARGET fake_server_bin)
  add_test(NAME play.HeadlessScriptReachesLoginScene
    COMMAND ${CMAKE_COMMAND} -DPLAY=${CMAKE_SOURCE_DIR}/scripts/play -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/login_screenshot.txt
      -DSHOT=${CMAKE_BINARY_DIR}/play_test/login.png
      -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/play_test.cmake)
  set_tests_properties(play.HeadlessScriptReachesLoginScene PROPERTIES TIMEOUT 180)
  # A failing line fails the run and is named.
  add_test(NAME play.FailingScriptLineFailsTheRun
    COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:slots>
      -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/e2e/scripts/failing.txt
      -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/failing_script_test.cmake)
endif()
