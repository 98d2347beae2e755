# The product document's readers: work files with their description, and page files.
foreach(name work_file page_file)
  velloran_fuzz(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp LINKS velloran_document)
endforeach()
