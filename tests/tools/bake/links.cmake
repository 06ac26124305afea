target_link_libraries(${target} PRIVATE tools_bake)
target_compile_definitions(${target} PRIVATE KALDER_REPOSITORY="${PROJECT_SOURCE_DIR}")
