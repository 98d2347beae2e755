# The exports' readers: the user's screen-saver list that the screen-saver export updates, and the
# e-album's play list that the e-album player reads.
velloran_fuzz(xscreensaver_programs SOURCES ${CMAKE_CURRENT_LIST_DIR}/xscreensaver_programs.cpp LINKS velloran_output)
velloran_fuzz(play_list SOURCES ${CMAKE_CURRENT_LIST_DIR}/play_list.cpp LINKS velloran_output)
