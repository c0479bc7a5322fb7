# The browser build (emcmake, scripts/build-web.sh): what the desktop build finds
# on the system comes from elsewhere here, under the same target names, so the
# libraries of the game link alike on both builds.
#  - SDL2 and its companions: static WebAssembly libraries that build-web-libs.sh
#    made from Debian's sources, in TOMOKAZE_WEB_LIBS;
#  - nlohmann-json: the system's header-only copy, seen alone (never all of /usr/include);
#  - the cipher: the engine's own AES (engine/core/Aes256Cbc), so OpenSSL::Crypto is empty;
#  - HTTP: the browser's fetch, so there is no curl.
set(TOMOKAZE_WEB_LIBS "" CACHE PATH "prefix holding the WebAssembly SDL2 libraries")
if(NOT EXISTS "${TOMOKAZE_WEB_LIBS}/lib/libSDL2.a")
  message(FATAL_ERROR "TOMOKAZE_WEB_LIBS (${TOMOKAZE_WEB_LIBS}) holds no libSDL2.a: build with scripts/build-web.sh")
endif()

add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-mismatched-tags)
add_link_options(-fexceptions)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${TOMOKAZE_WEB_LIBS}/include/SDL2 ${TOMOKAZE_WEB_LIBS}/include)
# Static libraries: each before what it uses.
foreach(lib SDL2_ttf SDL2_image SDL2_mixer harfbuzz freetype SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE ${TOMOKAZE_WEB_LIBS}/lib/lib${lib}.a)
endforeach()

set(json_root ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${json_root})
file(CREATE_LINK /usr/include/nlohmann ${json_root}/nlohmann SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${json_root})

add_library(OpenSSL::Crypto INTERFACE IMPORTED)
# SDL_mixer is linked above (the desktop build opens it at run time); no curl here.
add_library(tomokaze_mixer_headers INTERFACE)
add_library(tomokaze_curl_headers INTERFACE)
add_library(Threads::Threads INTERFACE IMPORTED)

# The page: tomokaze.js, tomokaze.wasm and tomokaze.data (assets and the subset
# fonts, which build-web.sh puts in TOMOKAZE_WEB_FILES). Our own HTML page loads
# them (web/index.html); emscripten's page output does not build at -O1 and above.
set(TOMOKAZE_WEB_FILES "" CACHE PATH "folder of the files the page preloads (assets/, fonts/)")
function(tomokaze_web_page target)
  # HTTP goes through the browser's fetch (engine/net/FetchHttpClient), not curl.
  get_target_property(platform_sources tomokaze_engine_platform SOURCES)
  list(FILTER platform_sources EXCLUDE REGEX "/CurlHttpClient\\.cpp$")
  set_property(TARGET tomokaze_engine_platform PROPERTY SOURCES ${platform_sources})
  set(site ${CMAKE_BINARY_DIR}/site)
  target_sources(${target} PRIVATE
    ${PROJECT_SOURCE_DIR}/src/app/web/BrowserLoop.cpp ${PROJECT_SOURCE_DIR}/src/app/web/BrowserProbe.cpp
    ${PROJECT_SOURCE_DIR}/src/app/web/BrowserShareSheet.cpp ${PROJECT_SOURCE_DIR}/src/app/web/BrowserStorage.cpp
    ${PROJECT_SOURCE_DIR}/src/app/web/BrowserFonts.cpp)
  set_target_properties(${target} PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${site})
  foreach(page index.html storage.js manifest.webmanifest)
    configure_file(${PROJECT_SOURCE_DIR}/src/app/web/${page} ${site}/${page} COPYONLY)
  endforeach()
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=134217728
    -sTOTAL_STACK=1048576
    -sFORCE_FILESYSTEM=1
    -sFETCH=1
    -sMAX_WEBGL_VERSION=2
    -sEXIT_RUNTIME=0
    -sMODULARIZE=0
    -lidbfs.js
    -sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS,IDBFS
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    --preload-file ${TOMOKAZE_WEB_FILES}@/)
  # Sound: SDL's audio resumes the page's audio context on the first tap. Given as
  # a plain flag string: CMake's escaping of link options turns "$" into nothing.
  set_property(TARGET ${target} APPEND_STRING PROPERTY LINK_FLAGS
    " -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=\\$autoResumeAudioContext,\\$dynCall")
endfunction()
