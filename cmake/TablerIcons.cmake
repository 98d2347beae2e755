# The icon set: the pinned npm package @tabler/icons is fetched once into the build tree with npm,
# and the outline SVGs named in data/icons/icons.txt are compiled into a target's Qt resources as
# :/icons/NAME.svg (with the set's licence as :/icons/LICENSE).
set(VELLORAN_TABLER_VERSION 3.57.0)
set(VELLORAN_TABLER_DIR ${CMAKE_BINARY_DIR}/_deps/tabler-icons)
set(VELLORAN_TABLER_ARCHIVE ${VELLORAN_TABLER_DIR}/tabler-icons-${VELLORAN_TABLER_VERSION}.tgz)

function(velloran_tabler_icons target)
  file(STRINGS ${PROJECT_SOURCE_DIR}/data/icons/icons.txt lines)
  set(names "")
  foreach(line ${lines})
    string(STRIP "${line}" line)
    if(line AND NOT line MATCHES "^#")
      list(APPEND names ${line})
    endif()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/icons/icons.txt)

  if(NOT EXISTS ${VELLORAN_TABLER_ARCHIVE})
    find_program(VELLORAN_NPM npm REQUIRED)
    file(MAKE_DIRECTORY ${VELLORAN_TABLER_DIR})
    message(STATUS "Fetching @tabler/icons@${VELLORAN_TABLER_VERSION} with npm")
    execute_process(
      COMMAND ${VELLORAN_NPM} pack @tabler/icons@${VELLORAN_TABLER_VERSION} --silent
              --pack-destination ${VELLORAN_TABLER_DIR}
      WORKING_DIRECTORY ${VELLORAN_TABLER_DIR}
      RESULT_VARIABLE npm_result OUTPUT_QUIET ERROR_VARIABLE npm_error)
    if(NOT npm_result EQUAL 0 OR NOT EXISTS ${VELLORAN_TABLER_ARCHIVE})
      message(FATAL_ERROR "npm could not fetch @tabler/icons@${VELLORAN_TABLER_VERSION}: ${npm_error}")
    endif()
  endif()

  set(out ${CMAKE_BINARY_DIR}/icons)
  set(members package/LICENSE)
  foreach(name ${names})
    if(NOT EXISTS ${out}/package/icons/outline/${name}.svg)
      list(APPEND members package/icons/outline/${name}.svg)
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${out})
  execute_process(COMMAND ${CMAKE_COMMAND} -E tar xzf ${VELLORAN_TABLER_ARCHIVE} -- ${members}
                  WORKING_DIRECTORY ${out} RESULT_VARIABLE tar_result ERROR_VARIABLE tar_error)
  set(files "")
  foreach(name ${names})
    set(svg ${out}/package/icons/outline/${name}.svg)
    if(NOT EXISTS ${svg})
      message(FATAL_ERROR "data/icons/icons.txt names ${name}, which @tabler/icons ${VELLORAN_TABLER_VERSION} does not have")
    endif()
    list(APPEND files ${svg})
  endforeach()
  qt_add_resources(${target} velloran_icons PREFIX /icons BASE ${out}/package/icons/outline FILES ${files})
  qt_add_resources(${target} velloran_icons_licence PREFIX /icons BASE ${out}/package FILES ${out}/package/LICENSE)
endfunction()
