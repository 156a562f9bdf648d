# Runs the viewer headless. With EXPECT 0 it must write a PNG of the design
# size; with EXPECT 1 it must fail cleanly (exit status 1, no crash) and leave
# no file behind.
file(REMOVE ${OUT})
get_filename_component(dir ${OUT} DIRECTORY)
if(EXPECT EQUAL 0)
  file(MAKE_DIRECTORY ${dir})
endif()
execute_process(COMMAND ${VIEWER} ${LAYOUT} --screenshot ${OUT} --frames 10
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${rc}" STREQUAL "${EXPECT}")
  message(FATAL_ERROR "layout-view exited with ${rc}, expected ${EXPECT}:\n${out}\n${err}")
endif()
if(EXPECT EQUAL 0)
  if(NOT EXISTS ${OUT})
    message(FATAL_ERROR "layout-view reported success but wrote no ${OUT}")
  endif()
  file(READ ${OUT} header LIMIT 24 HEX)
  # PNG signature, then the IHDR chunk: width 1136 (0x470), height 640 (0x280).
  if(NOT header MATCHES "^89504e470d0a1a0a0000000d4948445200000470" OR NOT header MATCHES "00000280$")
    message(FATAL_ERROR "${OUT} is not a 1136x640 PNG: ${header}")
  endif()
elseif(EXISTS ${OUT} OR EXISTS ${OUT}.part)
  message(FATAL_ERROR "a failed run left ${OUT} behind")
endif()
