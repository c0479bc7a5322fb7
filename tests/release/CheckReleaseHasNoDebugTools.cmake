# A release build has no way into the developer menus: configured as a release,
# the build graph holds no source of src/debug/, no include root has a
# debug folder, nothing is compiled with TOMOKAZE_DEBUG_TOOLS, and the scene
# controller (whose start-up would install the menu's button) compiles without them.
#   cmake -DSOURCE=<repo> -DWORK=<folder> -P CheckReleaseHasNoDebugTools.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G Ninja -DCMAKE_BUILD_TYPE=Release -DTOMOKAZE_BENCH=OFF
  RESULT_VARIABLE configured OUTPUT_QUIET)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the release build does not configure")
endif()

file(READ ${WORK}/build.ninja graph)
foreach(needle "src/debug/" "TOMOKAZE_DEBUG_TOOLS" "tomokaze_debug" "test_debug")
  string(FIND "${graph}" "${needle}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the release build graph names ${needle}")
  endif()
endforeach()
file(GLOB debug_links ${WORK}/include/*/debug)
if(debug_links)
  message(FATAL_ERROR "the release build's screens can include debug/: ${debug_links}")
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} --build ${WORK} --target CMakeFiles/tomokaze_hub.dir/src/hub/GameScene.cpp.o
  RESULT_VARIABLE built OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the scene controller does not compile in a release build:\n${out}")
endif()
file(REMOVE_RECURSE ${WORK})
message(STATUS "the release build has no developer menus")
