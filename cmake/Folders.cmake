# Adds each listed sub-folder of the current folder that has a CMakeLists.txt, in the order given
# (lowest layer first).
macro(velloran_add_folders)
  foreach(folder ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/CMakeLists.txt)
      add_subdirectory(${folder})
    endif()
  endforeach()
endmacro()
