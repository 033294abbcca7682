# Cross-compiles for the browser with Debian's emscripten, against the libraries that
# tools/web/build-deps.sh installs into BRICKVOLLEY_WEB_SYSROOT (build-web/deps/sysroot by default).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT BRICKVOLLEY_WEB_SYSROOT)
  if(DEFINED ENV{BRICKVOLLEY_WEB_SYSROOT})
    set(BRICKVOLLEY_WEB_SYSROOT $ENV{BRICKVOLLEY_WEB_SYSROOT})
  else()
    get_filename_component(BRICKVOLLEY_WEB_SYSROOT "${CMAKE_CURRENT_LIST_DIR}/../../build-web/deps/sysroot" ABSOLUTE)
  endif()
endif()
# Before emscripten's own sysroot, whose SDL2 package stands for the downloadable port.
list(PREPEND CMAKE_FIND_ROOT_PATH ${BRICKVOLLEY_WEB_SYSROOT})
list(PREPEND CMAKE_PREFIX_PATH ${BRICKVOLLEY_WEB_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)

# Emscripten's own include folder is the compiler's: passed again as -isystem, it reorders libc++'s
# headers against libc's (max_align_t redefined).
set(BRICKVOLLEY_EM_INCLUDE ${EMSCRIPTEN_SYSROOT}/include)
if(NOT EMSCRIPTEN_SYSROOT)
  set(BRICKVOLLEY_EM_INCLUDE /usr/share/emscripten/cache/sysroot/include)
endif()
list(APPEND CMAKE_C_IMPLICIT_INCLUDE_DIRECTORIES ${BRICKVOLLEY_EM_INCLUDE})
list(APPEND CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES ${BRICKVOLLEY_EM_INCLUDE} ${BRICKVOLLEY_EM_INCLUDE}/c++/v1)
