# Readers of outside bytes in the imaging library: the layer stream (page files, print blocks, cover
# templates from the shop) and the picture decoders (photos, resource parts, downloads).
velloran_fuzz(layer_stream SOURCES ${CMAKE_CURRENT_LIST_DIR}/layer_stream.cpp LINKS velloran_imaging)
velloran_fuzz(picture_decode SOURCES ${CMAKE_CURRENT_LIST_DIR}/picture_decode.cpp LINKS velloran_imaging)
# Each photo type's decoder on its own.
foreach(type png:kFileTypePng gif:kFileTypeGif tiff:kFileTypeTiff bmp:kFileTypeBmp)
  string(REPLACE ":" ";" pair ${type})
  list(GET pair 0 name)
  list(GET pair 1 code)
  velloran_fuzz(${name}_decoder SOURCES ${CMAKE_CURRENT_LIST_DIR}/photo_decoder.cpp LINKS velloran_imaging)
  target_compile_definitions(fuzz_${name}_decoder PRIVATE FUZZ_PHOTO_TYPE=${code})
endforeach()
