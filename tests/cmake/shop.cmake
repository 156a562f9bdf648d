# The game headless on a phone platform through scripts/play: a new player
# opens the shop from the top bar, buys a welcome pack and a shop row, gets
# the extra coins of a VIP, is offered the discount pack and buys it; the
# gold label counts to the server's balance after each. The pictures stay
# under test_artifacts/shop.
if(TARGET slots AND TARGET fake_server_bin AND EXISTS ${CMAKE_SOURCE_DIR}/scripts/play)
  add_test(NAME play.ShopPurchasesCountToTheServersGold
    COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/shop/shop_play_test.sh ${CMAKE_SOURCE_DIR}/scripts/play
      ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/shop/shop_session.txt
      ${CMAKE_BINARY_DIR}/test_artifacts/shop)
  set_tests_properties(play.ShopPurchasesCountToTheServersGold PROPERTIES TIMEOUT 240)
endif()
