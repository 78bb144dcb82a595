# Warning flags for the project's own code: libraries, tests and tools link
# this interface target, so every target is warned about the same things.
add_library(quendril_warnings INTERFACE)
target_compile_options(quendril_warnings INTERFACE
  -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)

# One of the project's own static libraries: its sources listed by name, its
# headers on the include path of whatever links it, hidden symbols.
function(quendril_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE quendril_warnings)
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()
