# How folders become targets. Sources are globbed, so adding a file needs no change here.
#
# Folders are object libraries, never archives: most components are named only by data, and a linker would drop them.

set(KALDER_COMMON_HEADERS
    <algorithm> <array> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map> <memory> <optional> <set>
    <span> <string> <string_view> <typeindex> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <fmt/format.h> <glm/mat4x4.hpp>)

# A precompiled header that other targets reuse. It holds system headers only, so no edit here invalidates it.
function(kalder_precompiled_header name optimisation)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    target_compile_options(${name} PRIVATE ${optimisation})
    target_precompile_headers(${name} PRIVATE ${KALDER_COMMON_HEADERS} ${ARGN})
    set_target_properties(${name} PROPERTIES KALDER_OPTIMISATION ${optimisation})
endfunction()

kalder_precompiled_header(pch_hot ${KALDER_HOT_CODE})
kalder_precompiled_header(pch_glue ${KALDER_GLUE_CODE})
kalder_precompiled_header(pch_test -O0 <gmock/gmock.h> <gtest/gtest.h>)
target_link_libraries(pch_test PRIVATE lib::gmock)

# Compiles a target as `hot`, `glue` or `test` code.
function(kalder_compile_as target kind)
    get_target_property(optimisation pch_${kind} KALDER_OPTIMISATION)
    target_compile_options(${target} PRIVATE ${optimisation})
    target_precompile_headers(${target} REUSE_FROM pch_${kind})
    target_link_libraries(${target} PRIVATE lib::fmt)
endfunction()

# Makes the object library of one folder (game/ui gives game_ui) and adds it to a layer.
function(kalder_module layer folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    string(REPLACE "/" "_" target ${folder})
    add_library(${target} OBJECT ${sources})
    if(folder MATCHES "^(platform|game/vehicles|game/traffic)")
        kalder_compile_as(${target} hot)
    else()
        kalder_compile_as(${target} glue)
    endif()
    target_link_libraries(${layer} INTERFACE ${target} $<TARGET_OBJECTS:${target}>)
    set_property(GLOBAL APPEND PROPERTY KALDER_MODULES_${layer} ${target})
endfunction()

# Makes kalder::<last name of the folder>, which links the folder (or each of its SUBFOLDERS) and the layer it is ABOVE.
function(kalder_layer folder)
    cmake_parse_arguments(ARG "SUBFOLDERS" "ABOVE" "EXCEPT" ${ARGN})
    cmake_path(GET folder FILENAME name)
    add_library(layer_${name} INTERFACE)
    add_library(kalder::${name} ALIAS layer_${name})
    target_link_libraries(layer_${name} INTERFACE Threads::Threads)
    if(ARG_ABOVE)
        target_link_libraries(layer_${name} INTERFACE layer_${ARG_ABOVE})
    endif()
    if(NOT ARG_SUBFOLDERS)
        kalder_module(layer_${name} ${folder})
        return()
    endif()
    file(GLOB children CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/${folder} ${PROJECT_SOURCE_DIR}/${folder}/*)
    foreach(child IN LISTS children)
        if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder}/${child} AND NOT child IN_LIST ARG_EXCEPT)
            kalder_module(layer_${name} ${folder}/${child})
        endif()
    endforeach()
endfunction()

# Gives a folder's own sources, and no others, the use of some libraries.
function(kalder_wraps folder)
    string(REPLACE "/" "_" target ${folder})
    if(TARGET ${target})
        target_link_libraries(${target} PRIVATE ${ARGN})
    endif()
endfunction()
