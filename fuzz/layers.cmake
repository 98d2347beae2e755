# The layer record's XML as page files and downloaded designs carry it.
velloran_fuzz(layer_info_xml SOURCES ${CMAKE_CURRENT_LIST_DIR}/layer_info_xml.cpp LINKS velloran_layers)
