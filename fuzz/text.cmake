# The rich text of text layers: it comes from work files and downloaded templates.
velloran_fuzz(rtf_reader SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtf_reader.cpp LINKS velloran_text)
