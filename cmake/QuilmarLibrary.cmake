# quilmar_public_headers(target [INTERFACE]): makes the headers of the calling folder,
# and only those, visible to the target and to what links it, as "folder/header.h". A
# directory of the build tree per target holds one symbolic link, folder -> the source
# folder, and serves as the target's include directory; a target thus sees its own
# folder and those of the libraries it links, never the whole source tree.
function(quilmar_public_headers target)
  cmake_parse_arguments(ARG "INTERFACE" "" "" ${ARGN})
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  if(ARG_INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()

# quilmar_library(name DEPENDS libs... PRIVATE_DEPENDS libs... [EXCLUDE regex])
# One static library per folder, made of every .cpp in the folder except the
# program entry points (main*.cpp) and the files whose names match EXCLUDE (code
# that a library of its own in the same folder holds).
function(quilmar_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main[^/]*\\.cpp$")
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ARG_EXCLUDE}$")
  endif()
  add_library(${name} STATIC ${sources})
  quilmar_public_headers(${name})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# Programs are linked -static in normal builds: a whole-process run (a look-up from the
# command line, the pop-up's start) then skips the dynamic loader and the mapping of
# libstdc++, which cost about 1 ms and 1.8 MB per process. The sanitizer and fuzz builds
# stay dynamic (their runtimes need it). A static link takes archives, so libraries are
# looked up as .a first; a shared one that a pkg-config lookup left in the cache of an
# older configuration is looked up again.
# Every function and object gets a section of its own and the link drops those no one
# reaches: a static program then carries less of libstdc++ and of our libraries, and the
# code a run touches lies on fewer pages (fewer page faults, a smaller resident set).
if(NOT QUILMAR_SANITIZE AND NOT QUILMAR_FUZZ)
  set(QUILMAR_STATIC_PROGRAMS ON)
  add_compile_options(-ffunction-sections -fdata-sections)
  list(PREPEND CMAKE_FIND_LIBRARY_SUFFIXES .a)
  get_property(quilmar_cached DIRECTORY PROPERTY CACHE_VARIABLES)
  foreach(variable IN LISTS quilmar_cached)
    if(variable MATCHES "^pkgcfg_lib_" AND "${${variable}}" MATCHES "\\.so(\\.[0-9.]*)?$")
      unset(${variable} CACHE)
    endif()
  endforeach()
else()
  set(QUILMAR_STATIC_PROGRAMS OFF)
endif()

# quilmar_program(name sources... LIBS libs...): one of the system's programs (not a
# test or build helper), linked static where QUILMAR_STATIC_PROGRAMS says so.
function(quilmar_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  if(QUILMAR_STATIC_PROGRAMS)
    target_link_options(${name} PRIVATE -static -Wl,--gc-sections)
  endif()
endfunction()

# quilmar_tests(name LIBS libs...): one GoogleTest executable made of every
# .cpp in the calling folder, registered with ctest.
function(quilmar_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/tests DISCOVERY_TIMEOUT 30)
endfunction()
