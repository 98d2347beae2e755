# Readers of bytes that come from another program or over the network.
velloran_fuzz(order_summary SOURCES ${CMAKE_CURRENT_LIST_DIR}/order_summary.cpp LINKS velloran_demoshop)
velloran_fuzz(program_message SOURCES ${CMAKE_CURRENT_LIST_DIR}/program_message.cpp LINKS velloran_online)
velloran_fuzz(version_answer SOURCES ${CMAKE_CURRENT_LIST_DIR}/version_answer.cpp LINKS velloran_updater)
velloran_fuzz(material_subjects SOURCES ${CMAKE_CURRENT_LIST_DIR}/material_subjects.cpp LINKS velloran_online)
velloran_fuzz(theme_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/theme_settings.cpp LINKS velloran_ui_templates)
