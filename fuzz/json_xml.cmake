# The JSON reader (and the script evaluator on what it reads) and the XML path reader.
velloran_fuzz(json_parse SOURCES ${CMAKE_CURRENT_LIST_DIR}/json_parse.cpp LINKS velloran_core)
velloran_fuzz(xml_text_at SOURCES ${CMAKE_CURRENT_LIST_DIR}/xml_text_at.cpp LINKS velloran_core)
