# Parsing the framework's headers takes most of the compile time of each of the
# project's sources. Every target that compiles against the framework reuses a
# precompiled copy of them, one per framework configuration (the plug-in's and
# the headless host's) and per code model (libraries are position-independent
# code, executables position-independent executables: the compiler refuses a
# header precompiled for the other). The compiler checks each use and compiles
# from the headers instead when a precompiled one does not fit.

# The targets that compile the precompiled headers of one framework library.
function(quendril_add_framework_header_targets framework)
  foreach(code_model pic pie)
    set(name ${framework}_headers_${code_model})
    add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/FrameworkHeaders.cpp)
    target_link_libraries(${name} PRIVATE ${framework})
    target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/FrameworkHeaders.h)
  endforeach()

  set_target_properties(${framework}_headers_pic PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  set_target_properties(${framework}_headers_pie PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${framework}_headers_pie PRIVATE -fPIE)
endfunction()

# Whether target links wanted, directly or through the libraries it links.
function(quendril_links_to target wanted result)
  set(${result} FALSE PARENT_SCOPE)
  set(pending ${target})
  set(seen)

  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})

    get_target_property(aliased ${current} ALIASED_TARGET)
    if(aliased)
      set(current ${aliased})
    endif()
    if(current STREQUAL wanted)
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()

    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${current} LINK_LIBRARIES)
    endif()
    get_target_property(interface_links ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface_links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND TARGET ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
endfunction()

function(quendril_buildsystem_targets directory result)
  get_directory_property(targets DIRECTORY ${directory} BUILDSYSTEM_TARGETS)
  get_directory_property(subdirectories DIRECTORY ${directory} SUBDIRECTORIES)
  foreach(subdirectory IN LISTS subdirectories)
    quendril_buildsystem_targets(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Gives every compiled target of the project the precompiled headers of the
# framework library it links. The plug-in's own targets are left out: the
# plug-in wrappers' definitions change what the framework's headers declare.
function(quendril_precompile_framework_headers)
  set(frameworks ${ARGN})
  foreach(framework IN LISTS frameworks)
    quendril_add_framework_header_targets(${framework})
  endforeach()

  quendril_buildsystem_targets(${CMAKE_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      set(code_model pie)
    elseif(type MATCHES "^(STATIC|MODULE|SHARED)_LIBRARY$")
      set(code_model pic)
    else()
      continue()
    endif()

    if(target MATCHES "^Quendril(_|$)" OR target MATCHES "_headers_pi[ce]$"
       OR target IN_LIST frameworks OR target STREQUAL "quendril_juce_modules")
      continue()
    endif()

    foreach(framework IN LISTS frameworks)
      quendril_links_to(${target} ${framework} links_framework)
      if(links_framework)
        target_precompile_headers(${target} REUSE_FROM ${framework}_headers_${code_model})
        break()
      endif()
    endforeach()
  endforeach()
endfunction()
