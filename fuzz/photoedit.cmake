# Readers of outside bytes in the photo dialogs: the photo viewer's date taken, read from a photo's
# header (the Exif date, else the file's own date).
velloran_fuzz(exif_date SOURCES ${CMAKE_CURRENT_LIST_DIR}/exif_date.cpp LINKS velloran_photoedit)
