# Corrections to the framework's plug-in wrappers, applied to copies made at
# configure time; the configuration fails loudly when a correction no longer
# applies (the framework changed), so it is looked at again.

# Writes a patched source only when its text changed, so that a new configure
# step does not rebuild what includes it.
function(quendril_write_patched_source path content)
  file(WRITE ${path}.new "${content}")
  file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.new)
endfunction()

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
  quendril_write_patched_source(${patched_dir}/VST3/juce_VST3_Wrapper.cpp "${patched}")

  get_target_property(all_sources juce_audio_plugin_client_VST3 INTERFACE_SOURCES)
  list(TRANSFORM all_sources REPLACE ".*/juce_audio_plugin_client_VST3\\.cpp$"
       "${patched_dir}/juce_audio_plugin_client_VST3.cpp")
  set_property(TARGET juce_audio_plugin_client_VST3 PROPERTY INTERFACE_SOURCES ${all_sources})
endfunction()

# Copies one part of a framework module with a correction, and the module's
# source that includes its parts: the copy of the module names the original
# parts by absolute paths and the corrected one by its own (the corrected part
# names what it includes by absolute paths too). Fails loudly when the anchor
# is no longer in the part. Sets out_module to the copied module's source.
function(quendril_patch_module_part module_source part anchor replacement what out_module)
  get_filename_component(module_dir "${module_source}" DIRECTORY)
  get_filename_component(module_name "${module_dir}" NAME)
  get_filename_component(module_file "${module_source}" NAME)
  get_filename_component(part_dir "${part}" DIRECTORY)
  set(patched_dir ${CMAKE_BINARY_DIR}/juce-patched/${module_name})

  file(READ ${module_dir}/${part} original)
  string(REPLACE "${anchor}" "${replacement}" patched "${original}")
  if(patched STREQUAL original)
    message(FATAL_ERROR "${what}: check cmake/QuendrilJucePatches.cmake against ${module_dir}/${part}")
  endif()
  string(REPLACE "#include \"" "#include \"${module_dir}/${part_dir}/" patched "${patched}")

  file(READ ${module_source} module)
  string(REPLACE "#include \"" "#include \"${module_dir}/" patched_module "${module}")
  string(REPLACE "#include \"${module_dir}/${part}\"" "#include \"${patched_dir}/${part}\""
                 patched_module "${patched_module}")

  quendril_write_patched_source(${patched_dir}/${part} "${patched}")
  quendril_write_patched_source(${patched_dir}/${module_file} "${patched_module}")
  set(${out_module} ${patched_dir}/${module_file} PARENT_SCOPE)
endfunction()

# The framework's X11 embedding (what its plug-in hosting embeds a plug-in's
# editor with on Linux) answers a resize of the embedded window with a call
# posted to the message queue that holds a plain pointer to itself. A host that
# closes an editor just after the plug-in resized it then runs that call on a
# destroyed object. The corrected copy checks that the embedding component still
# exists. Only the headless host uses the embedding; the plug-in's copy of the
# framework compiles the same code unused.
function(quendril_patch_xembed_resize_call)
  get_target_property(all_sources juce_gui_extra INTERFACE_SOURCES)
  set(module_sources ${all_sources})
  list(FILTER module_sources INCLUDE REGEX "/juce_gui_extra\\.cpp$")
  list(LENGTH module_sources count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cannot find the framework's GUI extra module source to patch")
  endif()

  quendril_patch_module_part(${module_sources} native/juce_linux_XEmbedComponent.cpp
    "MessageManager::callAsync ([this] {componentMovedOrResized (owner, true, true);});"
    "MessageManager::callAsync ([this, stillThere = Component::SafePointer<Component> (&owner)] { if (stillThere != nullptr) componentMovedOrResized (owner, true, true); });"
    "the X11 embedding no longer posts its resize call as patched" patched_module)

  list(TRANSFORM all_sources REPLACE ".*/juce_gui_extra\\.cpp$" "${patched_module}")
  set_property(TARGET juce_gui_extra PROPERTY INTERFACE_SOURCES ${all_sources})
endfunction()

# The framework's VST3 hosting never asks a plug-in's view whether it may be
# resized, so a window of the headless host would never be resizable. DAWs ask
# the view once, when they make its window, and keep the answer (Ardour makes
# a window of a fixed size when the view says no). The corrected copy takes
# the view's answer as the editor's own when the view is made, so the host's
# window is resizable exactly when a DAW's would be.
function(quendril_patch_vst3_hosting_resizability target)
  get_target_property(target_sources ${target} SOURCES)
  set(module_sources ${target_sources})
  list(FILTER module_sources INCLUDE REGEX "/juce_audio_processors\\.cpp$")
  list(LENGTH module_sources count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cannot find the framework's audio processors module source of ${target} to patch")
  endif()

  set(anchor "view->queryInterface (Steinberg::IPlugViewContentScaleSupport::iid, (void**) &scaleInterface);")
  quendril_patch_module_part(${module_sources} format_types/juce_VST3PluginFormat.cpp
    "${anchor}" "${anchor}\n        setResizable (view->canResize() == kResultTrue, false);"
    "the VST3 hosting no longer asks for the view's scale interface as patched" patched_module)

  list(TRANSFORM target_sources REPLACE ".*/juce_audio_processors\\.cpp$" "${patched_module}")
  set_property(TARGET ${target} PROPERTY SOURCES ${target_sources})
endfunction()
