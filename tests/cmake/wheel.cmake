# The game headless against the local game server: one player's hourly
# bonus through four coin steps to its fifth, the lucky wheel, which spins
# to the server's sectors and pays; the pictures of the wheel stay under
# test_artifacts/wheel.
if(TARGET slots AND TARGET fake_server_bin)
  add_test(NAME play.LuckyWheelSpinsToTheServersSectorsAndPays
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/wheel/wheel_play_test.sh $<TARGET_FILE:slots>
      $<TARGET_FILE:fake_server_bin> ${CMAKE_BINARY_DIR}/runtime/res/config
      ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/wheel ${CMAKE_BINARY_DIR}/test_artifacts/wheel)
  set_tests_properties(play.LuckyWheelSpinsToTheServersSectorsAndPays PROPERTIES TIMEOUT 240)
endif()
