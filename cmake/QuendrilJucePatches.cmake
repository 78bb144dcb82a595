# Corrections to the framework (its plug-in wrappers and its X11 windowing),
# applied to copies made at configure time; the configuration fails loudly
# when a correction no longer applies (the framework changed), so it is looked
# at again.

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

# Points a framework module at a corrected copy of one of its parts (a source
# that the module's own source includes), made at configure time with `old`
# replaced by `new`. The copy of the module's source includes its other parts
# from the framework by absolute paths. A module may have several parts
# corrected, a part several corrections.
function(quendril_patch_module_part module part old new)
  get_property(module_dir GLOBAL PROPERTY quendril_framework_dir_${module})

  if(NOT module_dir)
    get_target_property(module_sources ${module} INTERFACE_SOURCES)
    list(FILTER module_sources INCLUDE REGEX "/${module}\\.cpp$")
    list(LENGTH module_sources count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "cannot find the framework's ${module} source to patch")
    endif()

    get_filename_component(module_dir "${module_sources}" DIRECTORY)
    set_property(GLOBAL PROPERTY quendril_framework_dir_${module} ${module_dir})
  endif()

  set(patched_dir ${CMAKE_BINARY_DIR}/juce-patched/${module})
  get_property(patched_parts GLOBAL PROPERTY quendril_patched_parts_${module})

  if(part IN_LIST patched_parts)
    file(READ ${patched_dir}/${part} original)
  else()
    file(READ ${module_dir}/${part} original)
    set_property(GLOBAL APPEND PROPERTY quendril_patched_parts_${module} ${part})
    list(APPEND patched_parts ${part})
  endif()

  string(REPLACE "${old}" "${new}" patched "${original}")
  if(patched STREQUAL original)
    message(FATAL_ERROR "${module_dir}/${part} no longer holds the text that a correction replaces: check "
                        "cmake/QuendrilJucePatches.cmake against it")
  endif()

  file(READ ${module_dir}/${module}.cpp module_source)
  string(REPLACE "#include \"" "#include \"${module_dir}/" patched_module "${module_source}")
  foreach(patched_part IN LISTS patched_parts)
    string(REPLACE "#include \"${module_dir}/${patched_part}\"" "#include \"${patched_dir}/${patched_part}\""
                   patched_module "${patched_module}")
  endforeach()

  quendril_write_patched_source(${patched_dir}/${part} "${patched}")
  quendril_write_patched_source(${patched_dir}/${module}.cpp "${patched_module}")

  get_target_property(all_sources ${module} INTERFACE_SOURCES)
  list(TRANSFORM all_sources REPLACE ".*/${module}\\.cpp$" "${patched_dir}/${module}.cpp")
  set_property(TARGET ${module} PROPERTY INTERFACE_SOURCES ${all_sources})
endfunction()

# The framework's X11 embedding (what its plug-in hosting embeds a plug-in's
# editor with on Linux) answers a resize of the embedded window with a call
# posted to the message queue that holds a plain pointer to itself. A host that
# closes an editor just after the plug-in resized it then runs that call on a
# destroyed object. The corrected copy checks that the embedding component still
# exists. Only the headless host uses the embedding; the plug-in's copy of the
# framework compiles the same code unused.
function(quendril_patch_xembed_resize_call)
  quendril_patch_module_part(juce_gui_extra native/juce_linux_XEmbedComponent.cpp
    "MessageManager::callAsync ([this] {componentMovedOrResized (owner, true, true);});"
    "MessageManager::callAsync ([this, stillThere = Component::SafePointer<Component> (&owner)] { if (stillThere != nullptr) componentMovedOrResized (owner, true, true); });")
endfunction()

# A window that ignores key presses (a popup menu, a tooltip, a drag image) is
# still given the display's keyboard focus when the framework brings it to the
# front as the active window: which it does with a modal menu whenever a window
# that the menu blocks gets the focus back (after a dialog of its own has closed,
# say). The keys then go to a window that drops them, and the menu, finding no
# window of the plug-in focused, closes as if the user had switched to another
# application. The framework already keeps the window manager from focusing
# such windows; the corrected copy keeps itself from doing it too, so the keys
# stay with the window that had them and reach the menu from there.
function(quendril_patch_focus_of_keyless_windows)
  quendril_patch_module_part(juce_gui_basics native/juce_linux_Windowing.cpp
    "if (XWindowSystem::getInstance()->grabFocus (windowH))"
    "if ((styleFlags & windowIgnoresKeyPresses) == 0 && XWindowSystem::getInstance()->grabFocus (windowH))")
endfunction()
