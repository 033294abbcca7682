# The browser build: the same engine and game, linked statically into one WebAssembly module with
# the libraries tools/web/build-deps.sh built from Debian's sources. Included by the top CMakeLists
# when configured with tools/web/toolchain.cmake; it defines brickvolley (.js + .wasm + .data).

set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
# C++20 coroutines resume one another by tail calls (symmetric transfer): wasm tail calls carry them.
set(BRICKVOLLEY_WEB_CODE_OPTIONS -fexceptions -mtail-call)
# The coroutine types come from <experimental/coroutine> here (see engine/core/StdCoroutine.h).
set(BRICKVOLLEY_WEB_QUIET -Wno-deprecated-experimental-coroutine)
add_compile_options(${BRICKVOLLEY_WEB_CODE_OPTIONS} ${BRICKVOLLEY_WEB_QUIET})
# Standard headers this libc++ lacks (<coroutine>), for every file that includes them.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/tools/web/include)
add_link_options(${BRICKVOLLEY_WEB_CODE_OPTIONS})

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
set(SQLite3_INCLUDE_DIR ${BRICKVOLLEY_WEB_SYSROOT}/sqlite/include)
set(SQLite3_LIBRARY ${BRICKVOLLEY_WEB_SYSROOT}/lib/libsqlite3.a)
find_package(SQLiteCpp REQUIRED CONFIG)
foreach(lib SDL2_ttf SDL2_mixer SDL2_image)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
  endif()
endforeach()
add_library(web_libmd INTERFACE)
target_include_directories(web_libmd INTERFACE ${BRICKVOLLEY_WEB_SYSROOT}/include)
target_link_libraries(web_libmd INTERFACE ${BRICKVOLLEY_WEB_SYSROOT}/lib/libmd.a)

# The engine's platform files that have a browser counterpart (engine/*/Browser*.cpp).
set(DESKTOP_ONLY_SOURCES engine/host/FrameLoop.cpp engine/platform/FontLocator.cpp
  engine/platform/SoundDriverMessages.cpp)
file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.cpp)
foreach(src ${DESKTOP_ONLY_SOURCES})
  list(REMOVE_ITEM ENGINE_SOURCES ${CMAKE_SOURCE_DIR}/${src})
endforeach()
add_library(engine STATIC ${ENGINE_SOURCES})
target_include_directories(engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(engine PRIVATE ${BRICKVOLLEY_WARNINGS})
target_link_libraries(engine PUBLIC SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer SDL2_image::SDL2_image
  box2d::box2d nlohmann_json::nlohmann_json)

set(GAME_SOURCES)
foreach(dir ${GAME_DIRS})
  file(GLOB_RECURSE dir_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND GAME_SOURCES ${dir_sources})
endforeach()
add_library(game STATIC ${GAME_SOURCES})
target_compile_options(game PRIVATE ${BRICKVOLLEY_WARNINGS})
target_link_libraries(game PUBLIC engine SQLiteCpp web_libmd)
# The page's files live at the root of its own file system (packaged below).
target_compile_definitions(game PUBLIC BRICKVOLLEY_ASSETS_DIR="/assets")
target_compile_definitions(game PRIVATE BRICKVOLLEY_LEVEL_DB="/Level/QuillmoorLevels.db")

# The level database, imported by the game's own import run under node on the build machine.
set(BRICKVOLLEY_LEVEL_DB ${CMAKE_BINARY_DIR}/Level/QuillmoorLevels.db)
add_executable(level_import ${CMAKE_SOURCE_DIR}/tools/level_import/main.cpp)
target_link_libraries(level_import PRIVATE game)
target_link_options(level_import PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1)
include(${CMAKE_SOURCE_DIR}/tools/level_import/LevelCsvs.cmake)
add_custom_command(
  OUTPUT ${BRICKVOLLEY_LEVEL_DB}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/Level
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
    node --no-experimental-fetch $<TARGET_FILE:level_import> --assets ${CMAKE_SOURCE_DIR}/assets --out ${BRICKVOLLEY_LEVEL_DB}
  DEPENDS level_import ${LEVEL_CSVS}
  COMMENT "Importing the level CSVs into ${BRICKVOLLEY_LEVEL_DB}"
  VERBATIM)
add_custom_target(level_db ALL DEPENDS ${BRICKVOLLEY_LEVEL_DB})

# Fonts ship with the page: there is no fontconfig in a browser.
set(WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)
# (SHELL: keeps CMake from folding the repeated --preload-file into one.)
set(WEB_PACKAGED
  "SHELL:--preload-file ${BRICKVOLLEY_LEVEL_DB}@/Level/QuillmoorLevels.db"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/remote_settings.json@/assets/remote_settings.json"
  "SHELL:--preload-file ${WEB_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${WEB_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")

file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
# The benchmark page's ball storm rides along (only bench.html calls it).
add_executable(brickvolley ${APP_SOURCES} ${CMAKE_SOURCE_DIR}/bench/BrowserBallStorm.cpp)
target_compile_options(brickvolley PRIVATE ${BRICKVOLLEY_WARNINGS})
target_link_libraries(brickvolley PRIVATE game)
add_dependencies(brickvolley level_db)
target_link_options(brickvolley PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,addRunDependency,removeRunDependency -sEXPORTED_FUNCTIONS=_main,_brickvolley_back,_brickvolley_frames,_brickvolley_ball_storm,_brickvolley_ball_storm_relaunch
  -sMODULARIZE=0 -sEXIT_RUNTIME=0
  "SHELL:--js-library ${CMAKE_SOURCE_DIR}/tools/web/sdl_audio_library.js" -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=brickvolley_audio_helpers
  ${WEB_PACKAGED})
set_property(TARGET brickvolley APPEND PROPERTY LINK_DEPENDS
  ${BRICKVOLLEY_LEVEL_DB} ${CMAKE_SOURCE_DIR}/assets/remote_settings.json ${CMAKE_SOURCE_DIR}/tools/web/sdl_audio_library.js)
set_target_properties(brickvolley PROPERTIES SUFFIX ".js")
