target_link_libraries(${target} PRIVATE lib::sdl2)
