# The image loader's readers, one target each.
foreach(reader imageload_png imageload_gif imageload_icon imageload_bmp)
  velloran_fuzz(${reader} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${reader}.cpp LINKS velloran_imageload)
endforeach()
