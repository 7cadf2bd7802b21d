# The browser build's libraries: built with emscripten by scripts/web-deps into one prefix,
# which scripts/web-build passes as CMAKE_FIND_ROOT_PATH. SDL_image is not linked: the
# desktop opens it only for screenshots, which the page takes itself.
find_package(SDL2 CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d 2.4 CONFIG REQUIRED)

foreach(lib SDL2 SDL2_ttf SDL2_mixer)
    if(NOT TARGET ${lib}::${lib} AND TARGET ${lib}::${lib}-static)
        add_library(${lib}::${lib} INTERFACE IMPORTED)
        target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
    endif()
endforeach()

find_path(SPELLREEL_WEB_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SPELLREEL_WEB_INCLUDE})

find_library(SPELLREEL_SDL2_GFX SDL2_gfx REQUIRED)
add_library(PkgConfig::SDL2_GFX STATIC IMPORTED)
set_target_properties(PkgConfig::SDL2_GFX PROPERTIES IMPORTED_LOCATION ${SPELLREEL_SDL2_GFX})
target_include_directories(PkgConfig::SDL2_GFX SYSTEM INTERFACE ${SPELLREEL_WEB_INCLUDE}/SDL2)

find_path(TWEENY_INCLUDE_DIR tweeny/easing.h REQUIRED)
add_library(tweeny_easing INTERFACE)
target_include_directories(tweeny_easing SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

# Shared memory for the game's threads (the saves writer, sound synthesis, start-up work), as
# the libraries above were built; the game's errors are exceptions; routines hand over to each
# other by tail calls. This compiler's standard library lacks a few C++20 pieces the game
# uses: platform/web/compat has them (stop_token and the floating-point charconv are included
# everywhere, as <thread> and <charconv> would have them), and its coroutines are the older
# names, which the compiler warns about. time_t is 32 bits wide here, so range checks of it
# are always true.
set(spellreel_web_compat ${PROJECT_SOURCE_DIR}/platform/web/compat)
target_compile_options(spellreel_flags INTERFACE -pthread -fexceptions -mtail-call
    "SHELL:-isystem ${spellreel_web_compat}" "SHELL:-include stop_token"
    "SHELL:-include charconv"
    -Wno-deprecated-experimental-coroutine -Wno-tautological-constant-out-of-range-compare)
target_link_options(spellreel_flags INTERFACE -pthread -fexceptions -mtail-call)
