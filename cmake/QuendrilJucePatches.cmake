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

# Returns a framework source's text with one passage replaced; the
# configuration fails when the passage is no longer there.
function(quendril_replace_in_framework_source text old new out_var source_name)
  string(FIND "${text}" "${old}" found)
  if(found EQUAL -1)
    message(FATAL_ERROR "the framework's ${source_name} no longer reads as patched: check "
                        "cmake/QuendrilJucePatches.cmake against it")
  endif()
  string(REPLACE "${old}" "${new}" replaced "${text}")
  set(${out_var} "${replaced}" PARENT_SCOPE)
endfunction()

# The path of a module's unity source and the module's folder.
function(quendril_find_module_source module source_var dir_var)
  get_target_property(module_sources ${module} INTERFACE_SOURCES)
  list(FILTER module_sources INCLUDE REGEX "/${module}\\.cpp$")
  list(LENGTH module_sources count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cannot find the framework's ${module} module source to patch")
  endif()
  get_filename_component(module_dir "${module_sources}" DIRECTORY)
  set(${source_var} "${module_sources}" PARENT_SCOPE)
  set(${dir_var} "${module_dir}" PARENT_SCOPE)
endfunction()

# Makes a module compile a patched copy of one of its parts (a path relative to
# the module's folder) in place of the original. The module's unity source
# includes its parts by relative paths: its copy names the originals by
# absolute paths, and the patched part by its own. Extra text goes before the
# patched part's include.
function(quendril_use_patched_module_part module part content extra_includes)
  quendril_find_module_source(${module} module_source module_dir)
  set(patched_dir ${CMAKE_BINARY_DIR}/juce-patched/${module})

  file(READ ${module_source} unity)
  string(REPLACE "#include \"" "#include \"${module_dir}/" patched_unity "${unity}")
  quendril_replace_in_framework_source("${patched_unity}" "#include \"${module_dir}/${part}\""
    "${extra_includes}#include \"${patched_dir}/${part}\"" patched_unity "${module}.cpp")

  quendril_write_patched_source(${patched_dir}/${part} "${content}")
  quendril_write_patched_source(${patched_dir}/${module}.cpp "${patched_unity}")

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
  set(part native/juce_linux_XEmbedComponent.cpp)
  quendril_find_module_source(juce_gui_extra module_source module_dir)
  file(READ ${module_dir}/${part} embedding)
  quendril_replace_in_framework_source("${embedding}"
    "MessageManager::callAsync ([this] {componentMovedOrResized (owner, true, true);});"
    "MessageManager::callAsync ([this, stillThere = Component::SafePointer<Component> (&owner)] { if (stillThere != nullptr) componentMovedOrResized (owner, true, true); });"
    embedding ${part})
  quendril_use_patched_module_part(juce_gui_extra ${part} "${embedding}" "")
endfunction()

# Xlib reads every event that has arrived on the display connection into its
# own queue whenever a call waits for the server: a round trip (XSync,
# XQueryPointer behind the mouse position, XGetWindowProperty) or the paint
# path's check for shared-memory completion events. The framework handles the
# connection's events only when its socket becomes readable, and a plug-in's
# host watches nothing else; an event read into the queue by such a call, with
# the socket then empty, waits until another event arrives: a click whose
# pointer stays still is not handled at all. The copies let the display
# connection hand on whatever Xlib holds after every dispatch of the run loop
# (each descriptor a VST3 host reports ready, each idle call of a VST2 host,
# each turn of the headless host's loop), on the thread that dispatched it.
function(quendril_patch_queued_x_events)
  set(messaging native/juce_linux_Messaging.cpp)
  quendril_find_module_source(juce_events events_source events_dir)
  file(READ ${events_dir}/${messaging} text)
  quendril_replace_in_framework_source("${text}" "struct InternalRunLoop
{"
    "// Work that follows every dispatch of the run loop, set by the display connection.
static std::function<void()> handlerAfterDispatch;

void setHandlerAfterDispatch (std::function<void()> handler)
{
    handlerAfterDispatch = std::move (handler);
}

static void runHandlerAfterDispatch()
{
    if (handlerAfterDispatch != nullptr)
        handlerAfterDispatch();
}

struct InternalRunLoop
{" text ${messaging})
  quendril_replace_in_framework_source("${text}" "        for (auto& fn : callbackStorage)
            (*fn)();
"
    "        for (auto& fn : callbackStorage)
            (*fn)();

        runHandlerAfterDispatch();
" text ${messaging})
  quendril_replace_in_framework_source("${text}" "        if (auto* callback = fn.get())
            (*callback)();
"
    "        if (auto* callback = fn.get())
            (*callback)();

        runHandlerAfterDispatch();
" text ${messaging})
  quendril_use_patched_module_part(juce_events ${messaging} "${text}" "")

  set(windowing native/x11/juce_linux_XWindowSystem.cpp)
  quendril_find_module_source(juce_gui_basics gui_source gui_dir)
  file(READ ${gui_dir}/${windowing} text)
  quendril_replace_in_framework_source("${text}" "namespace juce
{
"
    "namespace juce
{

void setHandlerAfterDispatch (std::function<void()>);
" text ${windowing})
  quendril_replace_in_framework_source("${text}" "                                            } while (display != nullptr);
                                        });
"
    "                                            } while (display != nullptr);
                                        });

    // Events that calls made since the socket was last read moved into Xlib's
    // queue: the socket no longer shows them, so they are handed on here.
    setHandlerAfterDispatch ([this]
    {
        const auto anyQueued = [this]
        {
            XWindowSystemUtilities::ScopedXLock xLock;
            return display != nullptr && X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) > 0;
        }();

        if (anyQueued)
            LinuxEventLoopInternal::invokeEventLoopCallbackForFd (X11Symbols::getInstance()->xConnectionNumber (display));
    });
" text ${windowing})
  quendril_replace_in_framework_source("${text}"
    "        LinuxEventLoop::unregisterFdCallback (X11Symbols::getInstance()->xConnectionNumber (display));"
    "        setHandlerAfterDispatch (nullptr);
        LinuxEventLoop::unregisterFdCallback (X11Symbols::getInstance()->xConnectionNumber (display));"
    text ${windowing})
  quendril_use_patched_module_part(juce_gui_basics ${windowing} "${text}"
    "#include <juce_events/native/juce_linux_EventLoopInternal.h>
 ")
endfunction()
