# Adds each listed sub-folder of the current folder, in the order given (lowest layer first). A name
# without its folder stops the configuration, so that no list names a folder that is gone.
macro(velloran_add_folders)
  foreach(folder ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR} names ${folder}, which has no CMakeLists.txt")
    endif()
    add_subdirectory(${folder})
  endforeach()
endmacro()
