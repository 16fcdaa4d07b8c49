# Unity builds: the .cpp files of a target compiled in groups, each group as one translation unit,
# which spares parsing the same headers and instantiating the same templates in every file. Only
# files whose file-local names are disjoint share a group (cmake/unity_groups.py), so that no file
# sees another's helpers; a file that fits no group is compiled alone. The groups are computed
# again whenever a source changes.
option(VELMO_UNITY "Compile the sources in unity groups" ON)
# Debian's interpreter first: it starts in a few milliseconds, and the groups are computed once
# per target at every configure run
find_program(VELMO_PYTHON NAMES python3 HINTS /usr/bin)

function(velmo_unity target size)
  if(NOT VELMO_UNITY OR NOT VELMO_PYTHON)
    return()
  endif()
  get_target_property(srcs ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  set(files)
  foreach(s ${srcs})
    if(s MATCHES "\\.cpp$")
      if(NOT IS_ABSOLUTE "${s}")
        set(s "${dir}/${s}")
      endif()
      list(APPEND files "${s}")
    endif()
  endforeach()
  execute_process(COMMAND ${VELMO_PYTHON} -S ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py
      --size ${size} --prefix ${target}_ --cache ${CMAKE_BINARY_DIR}/unity_names_${target}.json
      ${files}
    OUTPUT_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(WARNING "unity groups of ${target} could not be computed; it builds file by file")
    return()
  endif()
  string(REPLACE "\n" ";" lines "${out}")
  foreach(line ${lines})
    if(line MATCHES "^([^|]+)\\|(.+)$")
      set_source_files_properties("${CMAKE_MATCH_2}" TARGET_DIRECTORY ${target}
        PROPERTIES UNITY_GROUP "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # a file of a group counts as a header to the compiler, which then warns about every type of an
  # anonymous namespace used by one with linkage (a test fixture's test classes, for one)
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files}
    ${CMAKE_SOURCE_DIR}/cmake/unity_groups.py)
endfunction()
