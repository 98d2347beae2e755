# The movie player's readers: the page-flip description (pagedata.xml) and the movie file with the
# trailer of a movie appended to a program.
velloran_fuzz(page_flip_description SOURCES ${CMAKE_CURRENT_LIST_DIR}/page_flip_description.cpp LINKS velloran_movie)
velloran_fuzz(movie_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/movie_file.cpp LINKS velloran_movie)
