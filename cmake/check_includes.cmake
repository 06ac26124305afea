# Refuses includes that point against the layers, and a wrapped library's headers outside the folder that wraps it.
# Every build runs it; by hand: cmake -DROOT=. -P cmake/check_includes.cmake

cmake_minimum_required(VERSION 3.25)

set(problems "")

# Refuses each include of a `header` in the `folders`, but for files whose path matches `allowed`.
function(refuse header folders allowed why)
    set(present "")
    foreach(folder IN LISTS folders)
        if(IS_DIRECTORY ${ROOT}/${folder})
            list(APPEND present ${folder})
        endif()
    endforeach()
    if(NOT present)
        return()
    endif()
    execute_process(COMMAND grep -rnoE --include=*.h --include=*.cpp "^ *# *include *[\"<](${header})[^\">]*." ${present}
                    WORKING_DIRECTORY ${ROOT} OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    string(REPLACE "\n" ";" found "${found}")
    foreach(line IN LISTS found)
        string(REGEX MATCH "^([^:]+):([0-9]+):(.*)" ignored "${line}")
        set(problem " ${CMAKE_MATCH_1}:${CMAKE_MATCH_2}: ${CMAKE_MATCH_3}: ${why}\n")
        if(NOT allowed OR NOT CMAKE_MATCH_1 MATCHES "${allowed}")
            string(APPEND problems "${problem}")
        endif()
    endforeach()
    set(problems "${problems}" PARENT_SCOPE)
endfunction()

# Keeps a library's headers to the .cpp files and private headers of some folders. Tools and tests may use any library.
macro(wrapped header owners)
    refuse("${header}" "platform;common;sdk;game;app;examples"
           "^platform/(${owners})/(.*\\.cpp|.*_internal\\.h|(.*/)?internal/.*)$"
           "only the .cpp files and private headers of platform/(${owners}) may use this library")
endmacro()

set(one_way "includes point one way: game -> sdk -> common -> platform")
refuse("(common|sdk|game)/" platform "" ${one_way})
refuse("(sdk|game)/" common "" ${one_way})
refuse("game/" "sdk;examples" "" ${one_way})
refuse("(app|tools|tests|examples)/" "platform;common;sdk;game" "" "programs and tests include the layers, not the reverse")
refuse("tools/" app "" "no tool is linked into the game")
refuse("platform/desktop/" "platform;common;sdk;game" "^platform/desktop/"
       "only app/, tools/, examples/ and tests/ see the desktop device")
refuse("\\.\\./" "platform;common;sdk;game;app;tools;examples;tests" "" "includes are rooted at the repository")

wrapped("SDL" "desktop")
wrapped("epoxy/|EGL/|GLES" "render|desktop")
wrapped("bullet/|bt[A-Z]|Bullet[A-Z]|LinearMath/" "physics")
wrapped("recastnavigation/|Recast|Detour" "navigation")
wrapped("imgui" "debug_gui")
wrapped("sqlite3" "storage")
wrapped("curl/" "net")
wrapped("nlohmann/|pugixml|openssl/" "core")
wrapped("tiny_gltf" "render")
wrapped("stb[/_]" "render|sprites|debug_gui")
wrapped("sndfile" "audio")
wrapped("png\\.h|pngconf" "render")

if(problems)
    message(FATAL_ERROR "Refused includes:\n${problems}")
endif()
