# Warnings are errors in our own code; the targets that include this get the flags.
function(velloran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)
endfunction()

# A library of one folder: velloran_library(NAME SOURCES ... LINKS ...)
function(velloran_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  velloran_warnings(${name})
endfunction()

# The folders whose test programs run a second time under VELLORAN_TEST_LOCALE, as ctest entries
# named PREFIX.VELLORAN_TEST_LOCALE_NAME.PROGRAM: numbers in files must read the same there.
set(VELLORAN_LOCALE_TEST_PREFIXES core document print)
set(VELLORAN_TEST_LOCALE de_DE.UTF-8)
set(VELLORAN_TEST_LOCALE_NAME de_DE)

set(VELLORAN_WINDOW_TEST_PREFIXES controls editor panel online updater shell photoedit print journeys text output templates
  screensaver ealbum)

# A test program of one folder, each GoogleTest case registered with ctest as PREFIX.Suite.Case:
# velloran_test(PREFIX NAME [BIG_MEMORY] SOURCES ... LINKS ...)
function(velloran_test prefix name)
  cmake_parse_arguments(ARG "BIG_MEMORY" "" "SOURCES;LINKS;ENVIRONMENT" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gtest_main velloran_testsupport)
  velloran_warnings(${name})
  # Tests that drive windows share the one X server's pointer and keyboard focus: they take turns.
  # Tests that hold more than a gigabyte at their peak (BIG_MEMORY) take turns too, so that several of
  # them side by side do not run a busy machine out of memory.
  set(locks "")
  if(prefix IN_LIST VELLORAN_WINDOW_TEST_PREFIXES AND NOT "${ARG_ENVIRONMENT}" MATCHES "offscreen")
    list(APPEND locks x11_pointer)
  endif()
  if(ARG_BIG_MEMORY)
    list(APPEND locks big_memory)
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${prefix}." DISCOVERY_TIMEOUT 60)
  # The discovered tests take their properties as one flat list, which carries neither two variables
  # nor two locks: both are set from a file of their own that ctest reads after the tests.
  set(properties "")
  if(ARG_ENVIRONMENT)
    string(APPEND properties " ENVIRONMENT [==[${ARG_ENVIRONMENT}]==]")
  endif()
  if(locks)
    string(APPEND properties " RESOURCE_LOCK [==[${locks}]==]")
  endif()
  if(properties)
    set(properties_file "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
    file(WRITE "${properties_file}"
      "if(${name}_TESTS)\n  set_tests_properties(\${${name}_TESTS} PROPERTIES${properties})\nendif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties_file}")
  endif()
  # The whole program once more under a locale that writes a decimal comma; it first checks that the
  # locale took effect (support/asked_locale.cpp, in every test program).
  target_link_libraries(${name} PRIVATE velloran_testlocale)
  if(prefix IN_LIST VELLORAN_LOCALE_TEST_PREFIXES)
    set(test "${prefix}.${VELLORAN_TEST_LOCALE_NAME}.${name}")
    add_test(NAME ${test} COMMAND ${name})
    set(environment "LC_ALL=${VELLORAN_TEST_LOCALE}" "VELLORAN_TEST_LOCALE=${VELLORAN_TEST_LOCALE}" ${ARG_ENVIRONMENT})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "${environment}")
    if(locks)
      set_tests_properties(${test} PROPERTIES RESOURCE_LOCK "${locks}")
    endif()
  endif()
endfunction()
