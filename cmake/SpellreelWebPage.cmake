# The browser build's page: the game's module with its data (the shipped assets and the
# fonts, at the paths the game looks for them) and the page files of platform/web/page.
set(spellreel_page_dir ${PROJECT_SOURCE_DIR}/platform/web/page)

function(spellreel_web_page target)
    set_target_properties(${target} PROPERTIES SUFFIX ".js" OUTPUT_NAME spellreel
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
    set(font_dir /usr/share/fonts/truetype/dejavu)
    target_link_options(${target} PRIVATE
        -sMINIFY_HTML=0
        -sENVIRONMENT=web,worker
        -sALLOW_MEMORY_GROWTH=1
        -sINITIAL_MEMORY=268435456
        -sTOTAL_STACK=8388608
        # Start-up work runs on up to eight threads beside the writer and the sound worker;
        # a page can only start workers between frames, so they are made in advance.
        -sPTHREAD_POOL_SIZE=12
        -sFORCE_FILESYSTEM=1
        # What SDL's sound and timers call in the page's runtime (from a file: the build tool
        # would mangle its dollar signs).
        -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${spellreel_page_dir}/runtime_functions.json
        -lidbfs.js
        "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
        "SHELL:--pre-js ${spellreel_page_dir}/storage.js"
        # SHELL: keeps each pair whole (a repeated option would be dropped).
        "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@${CMAKE_INSTALL_FULL_DATADIR}/spellreel/assets"
        "SHELL:--preload-file ${font_dir}/DejaVuSans.ttf@${font_dir}/DejaVuSans.ttf"
        "SHELL:--preload-file ${font_dir}/DejaVuSans-Bold.ttf@${font_dir}/DejaVuSans-Bold.ttf")
    if(CMAKE_BUILD_TYPE STREQUAL "Debug")
        target_link_options(${target} PRIVATE -sASSERTIONS=2 -sSTACK_OVERFLOW_CHECK=2 -g)
    endif()
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${spellreel_page_dir}/storage.js)
    # The page itself: copied beside the module whenever a file changes.
    file(GLOB page_files CONFIGURE_DEPENDS ${spellreel_page_dir}/*.html ${spellreel_page_dir}/*.js
        ${spellreel_page_dir}/*.css)
    list(FILTER page_files EXCLUDE REGEX "/storage\\.js$")
    set(copies)
    foreach(f ${page_files})
        get_filename_component(name ${f} NAME)
        add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/${name}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${PROJECT_BINARY_DIR}/${name}
            DEPENDS ${f})
        list(APPEND copies ${PROJECT_BINARY_DIR}/${name})
    endforeach()
    add_custom_target(${target}_page DEPENDS ${copies})
    add_dependencies(${target} ${target}_page)
endfunction()
