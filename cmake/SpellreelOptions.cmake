# Compiler flags shared by every target of the project.
add_library(spellreel_flags INTERFACE)
target_compile_options(spellreel_flags INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
# Errors only where the warnings are watched (scripts/test, CI): a plain build with another
# compiler version must not fail on a warning that version adds.
if(SPELLREEL_WERROR)
    target_compile_options(spellreel_flags INTERFACE -Werror)
endif()
# Symmetric transfer between coroutines is only a real tail call with sibling-call
# optimisation; without it long chains of synchronous completions overflow the stack in
# Debug and sanitizer builds.
target_compile_options(spellreel_flags INTERFACE -foptimize-sibling-calls)
if(SPELLREEL_SANITIZE)
    target_compile_options(spellreel_flags INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(spellreel_flags INTERFACE -fsanitize=address,undefined)
endif()

# Every layer's library is built from all sources found below its folder, so adding a file
# needs no edit here.
function(spellreel_layer_library target dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC spellreel_flags)
endfunction()
