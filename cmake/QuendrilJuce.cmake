# One static library that compiles the JUCE modules exactly once. Everything of
# Quendril links it; its definitions and include paths are re-exported so that
# consumers see the same configuration without compiling the modules again.
add_library(quendril_juce STATIC)

target_link_libraries(quendril_juce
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

target_compile_definitions(quendril_juce
  PUBLIC
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_REPORT_APP_USAGE=0
    JUCE_STANDALONE_APPLICATION=0
    JUCE_MODAL_LOOPS_PERMITTED=1)

target_compile_definitions(quendril_juce
  INTERFACE $<TARGET_PROPERTY:quendril_juce,COMPILE_DEFINITIONS>)
target_include_directories(quendril_juce SYSTEM
  INTERFACE $<TARGET_PROPERTY:quendril_juce,INCLUDE_DIRECTORIES>)

set_target_properties(quendril_juce PROPERTIES
  C_VISIBILITY_PRESET hidden
  CXX_VISIBILITY_PRESET hidden
  VISIBILITY_INLINES_HIDDEN ON)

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
