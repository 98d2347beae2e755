# The photo prints' readers: the print order's work file with its order XML, and a print item's Info text.
velloran_fuzz(print_work SOURCES ${CMAKE_CURRENT_LIST_DIR}/print_work.cpp LINKS velloran_variants_print velloran_document)
velloran_fuzz(print_info_xml SOURCES ${CMAKE_CURRENT_LIST_DIR}/print_info_xml.cpp LINKS velloran_variants_print)
