# The libraries of the browser build, built by scripts/web-deps into one prefix, under the
# target names the desktop build's find_package calls give.
set(SLOT_WEB_DEPS ${PROJECT_SOURCE_DIR}/build-web-deps/prefix CACHE PATH "The prefix scripts/web-deps built")
if(NOT EXISTS ${SLOT_WEB_DEPS}/lib/libSDL2.a)
  message(FATAL_ERROR "no browser libraries in ${SLOT_WEB_DEPS}: run scripts/web-deps first (make web does)")
endif()

# Threads share the wasm memory, so every object is built for it; exceptions are the desktop's; a
# routine hands over to the next with a tail call.
add_compile_options(-pthread -fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-pthread -fexceptions -mtail-call)

function(slot_web_library target)
  cmake_parse_arguments(ARG "" "" "FILES;INCLUDES;LINKS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(file ${ARG_FILES})
    list(APPEND files ${SLOT_WEB_DEPS}/lib/${file})
  endforeach()
  set(includes ${SLOT_WEB_DEPS}/include)
  foreach(include ${ARG_INCLUDES})
    list(APPEND includes ${SLOT_WEB_DEPS}/include/${include})
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${files};${ARG_LINKS}")
endfunction()

slot_web_library(Threads::Threads LINKS -pthread)
slot_web_library(fmt::fmt FILES libfmt.a)
slot_web_library(CLI11::CLI11)
slot_web_library(nlohmann_json::nlohmann_json)
slot_web_library(SQLite::SQLite3 FILES libsqlite3.a)
slot_web_library(SDL2::SDL2 FILES libSDL2.a INCLUDES SDL2)
slot_web_library(SDL2_image::SDL2_image FILES libSDL2_image.a INCLUDES SDL2 LINKS SDL2::SDL2)
slot_web_library(SDL2_ttf::SDL2_ttf FILES libSDL2_ttf.a libfreetype.a libz.a INCLUDES SDL2 LINKS SDL2::SDL2)
slot_web_library(PkgConfig::ebur128 FILES libebur128.a)
slot_web_library(PkgConfig::xxhash FILES libxxhash.a)
slot_web_library(GTest::gtest FILES libgtest.a)
slot_web_library(GTest::gmock FILES libgmock.a LINKS GTest::gtest)
slot_web_library(GTest::gtest_main FILES libgtest_main.a LINKS GTest::gtest)
