target_link_libraries(${target} PRIVATE lib::cpp-httplib)
