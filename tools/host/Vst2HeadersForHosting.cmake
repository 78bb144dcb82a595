# The free VST2 headers (fst) declare the speaker array of a speaker arrangement
# with no size, while the framework's VST2 hosting writes eight entries into it.
# The host compiles against a private copy of the headers in which the array
# has its eight entries; a header that already gives it eight or more is copied
# as it is.
function(quendril_copy_vst2_headers_for_hosting source_dir destination_dir)
  set(header ${source_dir}/fst.h)
  file(READ ${header} text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  if(text MATCHES "speakers\\[\\];")
    string(REPLACE "speakers[];" "speakers[8];" text "${text}")
  elseif(NOT text MATCHES "speakers\\[([0-9]+)\\];" OR CMAKE_MATCH_1 LESS 8)
    message(FATAL_ERROR "${header} declares the speaker array of a speaker arrangement neither without a size nor "
                        "with eight or more entries, which the framework's VST2 hosting writes: check the "
                        "installed fst-dev.")
  endif()
  set(destination ${destination_dir}/pluginterfaces/vst2.x)
  quendril_write_if_changed(${destination}/fst.h "${text}")
  foreach(name aeffect.h aeffectx.h)
    configure_file(${source_dir}/${name} ${destination}/${name} COPYONLY)
  endforeach()
endfunction()
