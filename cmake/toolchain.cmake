# Compiler, linker and compiler cache.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Floating-point contraction is off so that a recorded run replays exactly on every processor.
add_compile_options(-g1 -ffp-contract=off -Wall -Wextra -Werror -Wno-missing-field-initializers)
# g++ 12 reports these inside the standard library, on correct code.
add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overread
                    -Wno-stringop-overflow -Wno-free-nonheap-object)
add_compile_definitions(_GLIBCXX_ASSERTIONS FMT_SHARED)
include_directories(${PROJECT_SOURCE_DIR})

# The engine and the tools do the heavy work; game and SDK code is mostly glue, and builds much faster at -O1.
set(KALDER_HOT_CODE -O2)
set(KALDER_GLUE_CODE -O1)
if(KALDER_SANITIZE)
    set(KALDER_HOT_CODE -O1)
    set(KALDER_GLUE_CODE -Og)
    add_compile_options(-fsanitize=${KALDER_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # The vptr check opens a pipe, and so reports sound objects in the tests that take file descriptors away.
    add_compile_options(-fno-sanitize=vptr)
    add_link_options(-fsanitize=${KALDER_SANITIZE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
# Each test program links most of the tree, so the programs' size is the build's: their debug information is
# compressed, and they are not position-independent, which spares them a relocation for every pointer held in data
# (the sanitizers keep several for each checked line).
add_link_options(-Wl,--compress-debug-sections=zlib -no-pie)

# Paths are hashed relative to the checkout, so that all work trees share one cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
