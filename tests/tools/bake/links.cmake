target_link_libraries(${target} PRIVATE tools_bake)
