# Corrections to the framework's plug-in wrappers, applied to copies made at
# configure time; the configuration fails loudly when a correction no longer
# applies (the framework changed), so it is looked at again.

# The VST3 wrapper keeps the hosts' run loops of the module's open editors in a
# multiset and, when one editor closes, erases every entry of its run loop
# instead of one. Hosts that give all plug-in windows the same run loop then
# stop serving the module's events while its other editors are still open:
# closing one instance's editor freezes the others. The copy erases one entry.
function(quendril_patch_vst3_wrapper)
  get_target_property(wrapper_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
  list(FILTER wrapper_sources INCLUDE REGEX "juce_audio_plugin_client_VST3\\.cpp$")
  list(LENGTH wrapper_sources count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cannot find the framework's VST3 wrapper source to patch")
  endif()

  get_filename_component(client_dir "${wrapper_sources}" DIRECTORY)
  set(patched_dir ${CMAKE_BINARY_DIR}/juce-patched/juce_audio_plugin_client)

  file(READ ${client_dir}/VST3/juce_VST3_Wrapper.cpp wrapper)
  string(REPLACE
    "hostRunLoops.erase (runLoop);"
    "if (const auto found = hostRunLoops.find (runLoop); found != hostRunLoops.end()) hostRunLoops.erase (found);"
    patched "${wrapper}")
  if(patched STREQUAL wrapper)
    message(FATAL_ERROR "the VST3 wrapper no longer erases run loops as patched: check "
                        "cmake/QuendrilJucePatches.cmake against ${client_dir}/VST3/juce_VST3_Wrapper.cpp")
  endif()

  file(COPY ${client_dir}/utility DESTINATION ${patched_dir})
  file(COPY ${wrapper_sources} DESTINATION ${patched_dir})
  file(WRITE ${patched_dir}/VST3/juce_VST3_Wrapper.cpp.new "${patched}")
  file(COPY_FILE ${patched_dir}/VST3/juce_VST3_Wrapper.cpp.new ${patched_dir}/VST3/juce_VST3_Wrapper.cpp ONLY_IF_DIFFERENT)
  file(REMOVE ${patched_dir}/VST3/juce_VST3_Wrapper.cpp.new)

  get_target_property(all_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
  list(TRANSFORM all_sources REPLACE ".*/juce_audio_plugin_client_VST3\\.cpp$"
       "${patched_dir}/juce_audio_plugin_client_VST3.cpp")
  set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES ${all_sources})
endfunction()
