# The system libraries, as lib::<pkg-config name>. packages.txt lists their Debian packages.

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json REQUIRED)

foreach(name benchmark bullet-float64 cairo cpp-httplib epoxy fmt freetype2 gmock imgui libcrypto libcurl libpng pugixml sdl2 sndfile
             sqlite3 stb tinygltf)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${name})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endforeach()

# SDL asks for _REENTRANT, which nothing reads any more and which would invalidate the precompiled header.
set_target_properties(PkgConfig::sdl2 PROPERTIES INTERFACE_COMPILE_OPTIONS "")

# Recast and Detour come without a pkg-config file.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
add_library(lib::recast INTERFACE IMPORTED GLOBAL)
target_include_directories(lib::recast INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(lib::recast INTERFACE Recast Detour DetourTileCache)
