# The SDK as a package for programs outside this tree: `cmake --install build --component sdk --prefix P` puts the
# engine layer, the simulated phone, common and the SDK in P as one library, with their headers, the data that they
# read at run time and a package file, so that a project finds it with `find_package(KalderSDK)` and links
# `kalder::sdk`. Nothing of the game, its data or the bake goes in; a plain install installs the game alone.

# What the SDK and the engine under it read from the data folder: the SDK's own configuration and windows, the
# bundled remote configuration, the pictures, fonts and sprite material of its windows, the engine's settings and
# shaders. The development server's answers come along for the server in this tree, but are not installed.
set(KALDER_SDK_CONTENT Quorix Bundled Atlases/Common.pictures.json Fonts/Bold.font.json Fonts/Icons.font.json
    Fonts/Regular.font.json Materials/Sprite.json Settings/Input.json Settings/Layers.json Settings/Physics.json
    Settings/Quality.json Settings/Theme.json Shaders DevServer)
add_custom_target(sdk_data ALL COMMAND bake ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/sdk-data ${KALDER_SDK_CONTENT}
                  COMMENT "Baking the SDK's data" VERBATIM)

# One archive of every object file. Components are named only by data, so a program links all of it
# (the package file asks for the whole archive), as the programs of this tree link the object libraries.
set(objects "")
foreach(layer layer_platform layer_desktop layer_common layer_sdk)
    get_property(modules GLOBAL PROPERTY KALDER_MODULES_${layer})
    foreach(module IN LISTS modules)
        list(APPEND objects $<TARGET_OBJECTS:${module}>)
    endforeach()
endforeach()
add_library(kalder_sdk_archive STATIC ${objects})
set_target_properties(kalder_sdk_archive PROPERTIES OUTPUT_NAME kalder-sdk ARCHIVE_OUTPUT_DIRECTORY
                                                    ${CMAKE_BINARY_DIR}/sdk-package)
add_custom_target(sdk_package DEPENDS kalder_sdk_archive sdk_data)

set(package_dir lib/cmake/KalderSDK)
configure_file(cmake/sdk_package/KalderSDKConfig.cmake.in ${CMAKE_BINARY_DIR}/sdk-package/KalderSDKConfig.cmake @ONLY)
install(FILES $<TARGET_FILE:kalder_sdk_archive> DESTINATION lib COMPONENT sdk EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_BINARY_DIR}/sdk-package/KalderSDKConfig.cmake cmake/sdk_package/package_data.cpp
        DESTINATION ${package_dir} COMPONENT sdk EXCLUDE_FROM_ALL)
install(DIRECTORY platform common sdk DESTINATION include/kalder-sdk COMPONENT sdk EXCLUDE_FROM_ALL
        FILES_MATCHING PATTERN "*.h" PATTERN "*.def")
install(DIRECTORY ${CMAKE_BINARY_DIR}/sdk-data/ DESTINATION share/kalder-sdk COMPONENT sdk EXCLUDE_FROM_ALL
        PATTERN DevServer EXCLUDE)

# Gives a program of this tree the SDK's data alone, as the package gives it to a program outside.
function(kalder_sdk_data target)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sdk_package/package_data.cpp)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/cmake/sdk_package/package_data.cpp TARGET_DIRECTORY ${target}
                                PROPERTIES COMPILE_DEFINITIONS KALDER_SDK_DATA_FOLDER="${CMAKE_BINARY_DIR}/sdk-data")
    add_dependencies(${target} sdk_data)
endfunction()
