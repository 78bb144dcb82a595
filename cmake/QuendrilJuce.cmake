include(${CMAKE_CURRENT_LIST_DIR}/QuendrilJucePatches.cmake)
quendril_patch_xembed_resize_call()

# A static library that compiles the JUCE modules exactly once, with the given
# extra definitions. Its consumers link it; its definitions and include paths
# are re-exported so that they see the same configuration without compiling the
# modules again.
function(quendril_add_juce_library name)
  add_library(${name} STATIC)

  target_link_libraries(${name}
    PRIVATE
      juce::juce_core
      juce::juce_events
      juce::juce_data_structures
      juce::juce_audio_basics
      juce::juce_graphics
      juce::juce_gui_basics
      juce::juce_gui_extra
      juce::juce_audio_processors
      juce::pkgconfig_JUCE_IMG_LINUX_DEPS
    PUBLIC
      juce::juce_recommended_config_flags)

  target_compile_definitions(${name}
    PUBLIC
      JUCE_WEB_BROWSER=0
      JUCE_USE_CURL=0
      JUCE_DISPLAY_SPLASH_SCREEN=0
      JUCE_REPORT_APP_USAGE=0
      JUCE_MODAL_LOOPS_PERMITTED=1
      ${ARGN})

  target_compile_definitions(${name}
    INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  target_include_directories(${name} SYSTEM
    INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)

  set_target_properties(${name} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# The library everything of Quendril links.
quendril_add_juce_library(quendril_juce JUCE_STANDALONE_APPLICATION=0)

# Sanitizer builds watch the project's own code; the framework is compiled
# plain and without debug information there, since an instrumented GUI module
# alone takes many minutes to build. ThreadSanitizer is the exception: it must
# see the framework's own synchronisation (its atomic reference counts and
# queues), or it reports every string and message handed between threads.
if(QUENDRIL_SANITIZERS AND NOT QUENDRIL_SANITIZERS MATCHES "thread")
  target_compile_options(quendril_juce PRIVATE -fno-sanitize=all -g0)
elseif(QUENDRIL_SANITIZERS)
  target_compile_options(quendril_juce PRIVATE -g0)
endif()

# A fuzzing tree gives the framework coverage too (no sanitizer checks), so that
# the fuzzer is guided through the framework's XML parser and value trees.
if(QUENDRIL_SANITIZERS MATCHES "fuzzer")
  target_compile_options(quendril_juce PRIVATE -fsanitize=fuzzer-no-link)
endif()
