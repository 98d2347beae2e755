# The product documents' readers: work files with their description (of every book), and page files.
velloran_fuzz(work_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/work_file.cpp LINKS velloran_variants_book velloran_document)
velloran_fuzz(page_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_file.cpp LINKS velloran_document)
