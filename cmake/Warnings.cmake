# Shared warning options: on for every target of ours, as errors nowhere (a newer compiler must not
# break a user's build), but the tree is kept free of them.
function(velmo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wcast-align -Wimplicit-fallthrough -Wno-missing-field-initializers)
endfunction()
