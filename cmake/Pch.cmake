# Precompiled headers: one set per kind of target (cmake/pch/<kind>.h). Every source of the target
# is compiled with its set included first; -Winvalid-pch says so when a set cannot be used.
# `velmo_pch(target kind)` gives a target its own set; `velmo_pch_reuse(target from)` lets a
# target with the same compile options use the set of another instead of building its own.
function(velmo_pch target kind)
  if(VELMO_PCH)
    target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/${kind}.h)
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch)
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()

function(velmo_pch_reuse target from)
  if(VELMO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch)
    target_compile_options(${target} PRIVATE -Winvalid-pch)
  endif()
endfunction()
