include(${CMAKE_CURRENT_LIST_DIR}/QuendrilJucePatches.cmake)
quendril_correct_framework()

# Sanitizer builds watch the project's own code; the framework is compiled
# plain and without debug information there, since an instrumented GUI module
# alone takes many minutes to build. ThreadSanitizer is the exception: it must
# see the framework's own synchronisation (its atomic reference counts and
# queues), or it reports every string and message handed between threads.
# A fuzzing tree gives the framework coverage too (no sanitizer checks), so that
# the fuzzer is guided through the framework's XML parser and value trees.
function(quendril_compile_as_framework name)
  if(QUENDRIL_SANITIZERS AND NOT QUENDRIL_SANITIZERS MATCHES "thread")
    target_compile_options(${name} PRIVATE -fno-sanitize=all -g0)
  elseif(QUENDRIL_SANITIZERS)
    target_compile_options(${name} PRIVATE -g0)
  endif()

  if(QUENDRIL_SANITIZERS MATCHES "fuzzer")
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()

  set_target_properties(${name} PROPERTIES
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Hands a framework library's definitions and include paths on to whatever links
# it, so that its consumers see the same configuration without compiling the
# modules again.
function(quendril_export_framework_configuration name)
  target_compile_definitions(${name}
    INTERFACE $<TARGET_PROPERTY:${name},COMPILE_DEFINITIONS>)
  target_include_directories(${name} SYSTEM
    INTERFACE $<TARGET_PROPERTY:${name},INCLUDE_DIRECTORIES>)
endfunction()

# Every module but the plug-in formats' one, compiled once per tree: their
# configuration is the same for the plug-in and for the headless host.
add_library(quendril_juce_modules STATIC)
target_link_libraries(quendril_juce_modules
  PRIVATE
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_audio_basics
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_gui_extra
    juce::pkgconfig_JUCE_IMG_LINUX_DEPS
  PUBLIC
    juce::juce_recommended_config_flags)
target_compile_definitions(quendril_juce_modules
  PUBLIC
    JUCE_MODULE_AVAILABLE_juce_audio_processors=1
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_MODAL_LOOPS_PERMITTED=1)
quendril_export_framework_configuration(quendril_juce_modules)
quendril_compile_as_framework(quendril_juce_modules)

# The plug-in formats' module (its plug-in hosting is configured by the given
# definitions) on top of the shared modules: the complete framework for one use.
get_target_property(quendril_audio_processors_sources juce_audio_processors INTERFACE_JUCE_MODULE_SOURCES)

function(quendril_add_juce_library name)
  add_library(${name} STATIC ${quendril_audio_processors_sources})
  target_link_libraries(${name}
    PRIVATE juce::juce_vst3_headers
    PUBLIC quendril_juce_modules)
  target_compile_definitions(${name} PUBLIC ${ARGN})
  quendril_export_framework_configuration(${name})
  quendril_compile_as_framework(${name})
endfunction()

# The library everything of Quendril links.
quendril_add_juce_library(quendril_juce JUCE_STANDALONE_APPLICATION=0)
