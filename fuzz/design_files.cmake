# The readers of the shop's design files and the block container under them.
foreach(name block_container mrs_file template_file layout_file frame_file mask_file)
  velloran_fuzz(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp LINKS velloran_core)
endforeach()
