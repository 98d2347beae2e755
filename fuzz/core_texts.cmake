# The language file and the settings files: texts that the user's machine holds and anyone may edit.
velloran_fuzz(ini_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/ini_file.cpp LINKS velloran_core)
velloran_fuzz(language_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/language_file.cpp LINKS velloran_core)
