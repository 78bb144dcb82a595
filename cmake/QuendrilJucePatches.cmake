# Corrections to the framework, applied to copies of its sources made at
# configure time; the configuration fails loudly when a correction no longer
# applies (the framework changed), so it is looked at again.

# Writes a patched source only when its text changed, so that a new configure
# step does not rebuild what includes it.
function(quendril_write_patched_source path content)
  file(WRITE ${path}.new "${content}")
  file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.new)
endfunction()

# Replaces a text in the content held by the variable, failing the
# configuration when the text is not there.
function(quendril_replace_in_source content_variable old new correction source)
  string(REPLACE "${old}" "${new}" replaced "${${content_variable}}")
  if(replaced STREQUAL "${${content_variable}}")
    message(FATAL_ERROR "${correction} no longer applies: check cmake/QuendrilJucePatches.cmake against ${source}")
  endif()
  set(${content_variable} "${replaced}" PARENT_SCOPE)
endfunction()

# A format's plug-in client source (juce_audio_plugin_client_<name>.cpp) as
# the framework's client target of the format lists it.
function(quendril_find_client_source format name result)
  get_target_property(sources juce_audio_plugin_client_${format} INTERFACE_SOURCES)
  list(FILTER sources INCLUDE REGEX "/juce_audio_plugin_client_${name}\\.cpp$")
  list(LENGTH sources count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cannot find the framework's ${name} wrapper source to patch")
  endif()
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Builds a format's client from a copy of its source next to the corrected
# wrapper (the wrapper includes the client's utilities by relative paths).
function(quendril_use_patched_client format client_source patched_dir)
  get_filename_component(client_dir "${client_source}" DIRECTORY)
  get_filename_component(client_name "${client_source}" NAME)
  file(COPY ${client_dir}/utility DESTINATION ${patched_dir})
  file(COPY ${client_source} DESTINATION ${patched_dir})

  get_target_property(all_sources juce_audio_plugin_client_${format} INTERFACE_SOURCES)
  list(TRANSFORM all_sources REPLACE ".*/${client_name}$" "${patched_dir}/${client_name}")
  set_property(TARGET juce_audio_plugin_client_${format} PROPERTY INTERFACE_SOURCES ${all_sources})
endfunction()

# What both wrappers do on the audio thread that real-time code must not:
# - Each block waits for the processor's callback lock, which only a thread that
#   suspends processing takes (nothing in this plug-in does). The copies try the
#   lock and, when another thread holds it, treat the block as suspended.
# - A host's parameter change is marked in a thread-local flag, so that it is
#   not reported back to the host. The VST2 wrapper keeps the flag in the
#   framework's thread-local value, which allocates on every new thread; the VST3
#   wrapper's thread_local variable lives in the module's dynamic thread-local
#   block, which the C library allocates on a thread's first use. The copies
#   give the flag the initial-exec model: the loader reserves it for every
#   thread when it loads the module.
set(QUENDRIL_STATIC_TLS "__attribute__ ((tls_model (\"initial-exec\")))")

# The callback lock tried, in the content of a wrapper whose processor the
# expression names.
function(quendril_try_callback_lock wrapper_variable processor source)
  set(wrapper "${${wrapper_variable}}")
  quendril_replace_in_source(wrapper
    "const ScopedLock sl (${processor}->getCallbackLock());"
    "const ScopedTryLock sl (${processor}->getCallbackLock());"
    "the wrapper's trying of the callback lock" ${source})
  quendril_replace_in_source(wrapper
    "if (${processor}->isSuspended())"
    "if (! sl.isLocked() || ${processor}->isSuspended())"
    "the wrapper's suspending of a block it could not lock" ${source})
  set(${wrapper_variable} "${wrapper}" PARENT_SCOPE)
endfunction()

# Corrections to the VST3 wrapper, besides those above:
# - It keeps the hosts' run loops of the module's open editors in a multiset
#   and, when one editor closes, erases every entry of its run loop instead of
#   one. Hosts that give all plug-in windows the same run loop then stop serving
#   the module's events while its other editors are still open: closing one
#   instance's editor freezes the others. The copy erases one entry.
# - Every block, it copies the channel mapping of each input bus, a vector, so
#   the audio thread allocates and frees memory. The copy of the header that
#   holds the buffer mapping reads the mapping in place.
function(quendril_patch_vst3_wrapper)
  quendril_find_client_source(VST3 VST3 client_source)
  get_filename_component(client_dir "${client_source}" DIRECTORY)
  get_filename_component(modules_dir "${client_dir}" DIRECTORY)
  set(patched_dir ${CMAKE_BINARY_DIR}/juce-patched/juce_audio_plugin_client)
  set(wrapper_source ${client_dir}/VST3/juce_VST3_Wrapper.cpp)
  set(common_header ${modules_dir}/juce_audio_processors/format_types/juce_VST3Common.h)

  file(READ ${wrapper_source} wrapper)
  quendril_replace_in_source(wrapper
    "hostRunLoops.erase (runLoop);"
    "if (const auto found = hostRunLoops.find (runLoop); found != hostRunLoops.end()) hostRunLoops.erase (found);"
    "the VST3 wrapper's erasing of one run loop" ${wrapper_source})
  quendril_replace_in_source(wrapper
    "#include <juce_audio_processors/format_types/juce_VST3Common.h>"
    "#include \"juce_VST3Common.h\""
    "the VST3 wrapper's inclusion of the corrected buffer mapping" ${wrapper_source})
  quendril_try_callback_lock(wrapper pluginInstance ${wrapper_source})
  quendril_replace_in_source(wrapper
    "static thread_local bool inParameterChangedCallback = false;"
    "static thread_local bool inParameterChangedCallback ${QUENDRIL_STATIC_TLS} = false;"
    "the VST3 wrapper's static thread-local flag" ${wrapper_source})

  file(READ ${common_header} common)
  quendril_replace_in_source(common
    "const auto mapping = map[busIndex];"
    "const auto& mapping = map[busIndex];"
    "the VST3 buffer mapping's reading of input mappings in place" ${common_header})

  quendril_use_patched_client(VST3 ${client_source} ${patched_dir})
  quendril_write_patched_source(${patched_dir}/VST3/juce_VST3_Wrapper.cpp "${wrapper}")
  quendril_write_patched_source(${patched_dir}/VST3/juce_VST3Common.h "${common}")
endfunction()

# The VST2 wrapper on Linux puts the editor's window into a window of the
# host's own, leaves that window to the host, and the host's background shows
# wherever the host makes it larger than the editor. Ardour 7 does so twice:
# - It keeps its window 40 pixels taller than the editor's window, an
#   allowance for its toolbar, whatever the toolbar leaves of it (6 pixels at
#   a GUI scale of 100 %), and sizes it so again whenever the editor's window
#   changes size: no size of the editor's window fills it.
# - When a session reopens, it gives the window the size stored with the
#   session, another one when the editor's stored scale has changed since.
# The copy gives the host's window the editor's background colour (the
# framework's ResizableWindow background colour as the editor finds it), so
# that what the host adds reads as part of the editor. And on the first idle
# call (where a Linux host lets the editor handle its events, so before it has
# painted) at which the host's window has another size than the editor's, as
# long as the editor has not asked for a size, the editor takes the host's
# width, with the height its constrainer gives it, and tells the host.
function(quendril_vst2_editor_meets_host_window wrapper_variable source)
  set(wrapper "${${wrapper_variable}}")
  quendril_replace_in_source(wrapper
    "                                                         (HostWindowType) hostWindow,
                                                         0, 0);
"
    "                                                         (HostWindowType) hostWindow,
                                                         0, 0);
             giveHostWindowTheEditorsBackground();
"
    "the VST2 editor's background given to the host's window" ${source})
  quendril_replace_in_source(wrapper
    "        void getEditorBounds (Vst2::ERect& bounds)
        {
            auto editorBounds = getSizeToContainChild();
            bounds = convertToHostBounds ({ 0, 0, (int16) editorBounds.getHeight(), (int16) editorBounds.getWidth() });
        }
"
    "        void getEditorBounds (Vst2::ERect& bounds)
        {
            auto editorBounds = getSizeToContainChild();
            bounds = convertToHostBounds ({ 0, 0, (int16) editorBounds.getHeight(), (int16) editorBounds.getWidth() });
        }

       #if JUCE_LINUX || JUCE_BSD
        void giveHostWindowTheEditorsBackground()
        {
            auto* editor = getEditorComp();
            XWindowAttributes attributes {};

            if (editor == nullptr
                || X11Symbols::getInstance()->xGetWindowAttributes (display, hostWindow, &attributes) == 0
                || attributes.visual == nullptr || attributes.visual->c_class != TrueColor)
                return;

            using SetWindowBackground = int (*) (::Display*, ::Window, unsigned long);
            const auto setWindowBackground = (SetWindowBackground) xLib.getFunction (\"XSetWindowBackground\");

            if (setWindowBackground == nullptr)
                return;

            const auto inMask = [] (uint8 value, unsigned long mask)
            {
                if (mask == 0)
                    return 0ul;

                int shift = 0;

                while (((mask >> shift) & 1u) == 0)
                    ++shift;

                return (((unsigned long) value * (mask >> shift) + 127u) / 255u) << shift;
            };

            const auto colour = editor->findColour (ResizableWindow::backgroundColourId);
            const auto* visual = attributes.visual;
            const auto rgbMask = visual->red_mask | visual->green_mask | visual->blue_mask;
            const auto depthMask = attributes.depth >= 32 ? ~0ul : ((1ul << attributes.depth) - 1u);
            // A window of more bits than the colours use keeps the rest for its opacity.
            const auto pixel = inMask (colour.getRed(), visual->red_mask) | inMask (colour.getGreen(), visual->green_mask)
                             | inMask (colour.getBlue(), visual->blue_mask) | (depthMask & 0xffffffffu & ~rgbMask);

            setWindowBackground (display, hostWindow, pixel);
            X11Symbols::getInstance()->xClearArea (display, hostWindow, 0, 0, 0, 0, False);
        }

        void takeHostsFirstSize()
        {
            auto* editor = getEditorComp();
            auto* peer = getPeer();

            if (! mayTakeHostsSize || editor == nullptr || peer == nullptr || hostWindow == HostWindowType{})
                return;

            ::Window root {};
            int x = 0, y = 0;
            unsigned int width = 0, height = 0, border = 0, depth = 0;

            if (X11Symbols::getInstance()->xGetGeometry (display, hostWindow, &root, &x, &y, &width, &height, &border, &depth) == 0)
                return;

            const auto scale = peer->getPlatformScaleFactor();
            const juce::Rectangle<int> hostArea (roundToInt (width / scale) - getX(), roundToInt (height / scale) - getY());

            if (hostArea.getWidth() == getWidth() && hostArea.getHeight() == getHeight())
                return;

            auto bounds = editor->getLocalArea (this, hostArea).withPosition (0, 0);
            auto* constrainer = editor->getConstrainer();

            // A size the editor cannot have is a passing one (Ardour's window
            // has one pixel until the host has sized it, and the editor may
            // look before that has reached the X server).
            if (constrainer != nullptr
                && (bounds.getWidth() < constrainer->getMinimumWidth() || bounds.getHeight() < constrainer->getMinimumHeight()
                    || bounds.getWidth() > constrainer->getMaximumWidth() || bounds.getHeight() > constrainer->getMaximumHeight()))
                return;

            mayTakeHostsSize = false;

            if (constrainer != nullptr)
                constrainer->checkBounds (bounds, editor->getBounds(), {}, false, false, false, true);

            bounds.setPosition (0, 0);

            // The wrapper's own size first: the first picture of its window
            // puts the window at the wrapper's bounds. The editor then tells
            // the host.
            {
                const ScopedValueSetter<bool> resizingParentSetter (resizingParent, true);
                const auto area = getLocalArea (editor, bounds);
                setSize (area.getWidth(), area.getHeight());
            }

            editor->setBounds (bounds);
        }
       #endif
"
    "the VST2 editor's taking of the host's first size" ${source})
  quendril_replace_in_source(wrapper
    "        void resizeHostWindow (juce::Rectangle<int> bounds)
        {
"
    "        void resizeHostWindow (juce::Rectangle<int> bounds)
        {
           #if JUCE_LINUX || JUCE_BSD
            mayTakeHostsSize = false;
           #endif

"
    "the VST2 editor's taking of the host's first size" ${source})
  quendril_replace_in_source(wrapper
    "        juce::Rectangle<int> lastBounds;
"
    "        juce::Rectangle<int> lastBounds;

       #if JUCE_LINUX || JUCE_BSD
        DynamicLibrary xLib { \"libX11.so.6\" };
        // Until the editor asks the host for a size or takes one of the host's.
        bool mayTakeHostsSize = true;
       #endif
"
    "the VST2 editor's record of the host's window" ${source})
  quendril_replace_in_source(wrapper
    "        SharedResourcePointer<HostDrivenEventLoop> hostDrivenEventLoop;
        hostDrivenEventLoop->processPendingEvents();
"
    "        SharedResourcePointer<HostDrivenEventLoop> hostDrivenEventLoop;

        if (editorComp != nullptr)
            editorComp->takeHostsFirstSize();

        hostDrivenEventLoop->processPendingEvents();
"
    "the VST2 editor's look at the host's window on each idle call" ${source})
  set(${wrapper_variable} "${wrapper}" PARENT_SCOPE)
endfunction()

# The VST2 wrapper's corrections are the two that both wrappers need, the
# editor's meeting of the host's window (above), and:
# - When the host closes the editor while a window of the plug-in is modal (a
#   dialog the user has not answered), the wrapper ends the modal state but
#   keeps the editor, to delete it later from its timer. On Linux the host's
#   window is gone by then, and the wrapper's own message thread, which runs
#   again as soon as the host's call returns, goes on painting the editor and
#   its dialog while the host goes on to close the instance on its thread: the
#   process crashes or hangs. No modal loop of the plug-in can be under way
#   (the wrapper runs none), so the copy deletes the editor at once.
function(quendril_patch_vst2_wrapper)
  quendril_find_client_source(VST VST2 client_source)
  get_filename_component(client_dir "${client_source}" DIRECTORY)
  set(patched_dir ${CMAKE_BINARY_DIR}/juce-patched/juce_audio_plugin_client)
  set(wrapper_source ${client_dir}/VST/juce_VST_Wrapper.cpp)

  file(READ ${wrapper_source} wrapper)
  quendril_try_callback_lock(wrapper processor ${wrapper_source})
  quendril_replace_in_source(wrapper
    "ThreadLocalValue<bool> inParameterChangedCallback;"
    "static inline thread_local bool inParameterChangedCallback ${QUENDRIL_STATIC_TLS} = false;"
    "the VST2 wrapper's static thread-local flag" ${wrapper_source})
  quendril_replace_in_source(wrapper
    "if (inParameterChangedCallback.get())"
    "if (inParameterChangedCallback)"
    "the VST2 wrapper's reading of its static thread-local flag" ${wrapper_source})

  quendril_replace_in_source(wrapper
    "        deleteEditor (true);

        return 0;
    }

    pointer_sized_int handleGetData"
    "        deleteEditor (false);

        return 0;
    }

    pointer_sized_int handleGetData"
    "the VST2 wrapper's deletion of the editor that the host closes" ${wrapper_source})
  quendril_vst2_editor_meets_host_window(wrapper ${wrapper_source})

  quendril_use_patched_client(VST ${client_source} ${patched_dir})
  quendril_write_patched_source(${patched_dir}/VST/juce_VST_Wrapper.cpp "${wrapper}")
endfunction()

# The path of a module's unity source and the module's folder.
function(quendril_find_module_source module source_var dir_var)
  get_property(module_dir GLOBAL PROPERTY quendril_module_dir_${module})
  if(module_dir) # the target now names a patched copy
    set(${source_var} "${module_dir}/${module}.cpp" PARENT_SCOPE)
    set(${dir_var} "${module_dir}" PARENT_SCOPE)
    return()
  endif()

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
# absolute paths, and the patched part by its own; the patched part names what
# it includes by absolute paths too. Extra text goes before the patched part's
# include. Several parts of one module may be patched.
function(quendril_use_patched_module_part module part content extra_includes)
  set(patched_dir ${CMAKE_BINARY_DIR}/juce-patched/${module})
  get_property(already_patched GLOBAL PROPERTY quendril_patched_unity_${module} SET)

  if(already_patched)
    get_property(patched_unity GLOBAL PROPERTY quendril_patched_unity_${module})
    get_property(module_dir GLOBAL PROPERTY quendril_module_dir_${module})
    set(module_source ${patched_dir}/${module}.cpp)
  else()
    quendril_find_module_source(${module} module_source module_dir)
    file(READ ${module_source} unity)
    string(REPLACE "#include \"" "#include \"${module_dir}/" patched_unity "${unity}")
    set_property(GLOBAL PROPERTY quendril_module_dir_${module} ${module_dir})

    # What consumers compile: the interface sources, and the module's own list
    # that the project's framework libraries are made of.
    foreach(property INTERFACE_SOURCES INTERFACE_JUCE_MODULE_SOURCES)
      get_target_property(all_sources ${module} ${property})
      if(all_sources)
        list(TRANSFORM all_sources REPLACE ".*/${module}\\.cpp$" "${patched_dir}/${module}.cpp")
        set_property(TARGET ${module} PROPERTY ${property} ${all_sources})
      endif()
    endforeach()
  endif()

  quendril_replace_in_source(patched_unity "#include \"${module_dir}/${part}\""
    "${extra_includes}#include \"${patched_dir}/${part}\""
    "the module's inclusion of its patched part" ${module_source})
  set_property(GLOBAL PROPERTY quendril_patched_unity_${module} "${patched_unity}")

  get_filename_component(part_dir "${part}" DIRECTORY)
  string(REPLACE "#include \"" "#include \"${module_dir}/${part_dir}/" patched_part "${content}")
  quendril_write_patched_source(${patched_dir}/${part} "${patched_part}")
  quendril_write_patched_source(${patched_dir}/${module}.cpp "${patched_unity}")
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
  quendril_replace_in_source(embedding
    "MessageManager::callAsync ([this] {componentMovedOrResized (owner, true, true);});"
    "MessageManager::callAsync ([this, stillThere = Component::SafePointer<Component> (&owner)] { if (stillThere != nullptr) componentMovedOrResized (owner, true, true); });"
    "the embedding's checked resize call" ${part})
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
  quendril_replace_in_source(text "struct InternalRunLoop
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
{" "the run loop's hand-on after each dispatch" ${events_dir}/${messaging})
  quendril_replace_in_source(text "        for (auto& fn : callbackStorage)
            (*fn)();
"
    "        for (auto& fn : callbackStorage)
            (*fn)();

        runHandlerAfterDispatch();
" "the run loop's hand-on after each dispatch" ${events_dir}/${messaging})
  quendril_replace_in_source(text "        if (auto* callback = fn.get())
            (*callback)();
"
    "        if (auto* callback = fn.get())
            (*callback)();

        runHandlerAfterDispatch();
" "the run loop's hand-on after each dispatch" ${events_dir}/${messaging})
  quendril_use_patched_module_part(juce_events ${messaging} "${text}" "")

  set(windowing native/x11/juce_linux_XWindowSystem.cpp)
  quendril_find_module_source(juce_gui_basics gui_source gui_dir)
  file(READ ${gui_dir}/${windowing} text)
  quendril_replace_in_source(text "namespace juce
{
"
    "namespace juce
{

void setHandlerAfterDispatch (std::function<void()>);
" "the display connection's hand-on of queued events" ${gui_dir}/${windowing})
  quendril_replace_in_source(text "                                            } while (display != nullptr);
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
" "the display connection's hand-on of queued events" ${gui_dir}/${windowing})
  quendril_replace_in_source(text
    "        LinuxEventLoop::unregisterFdCallback (X11Symbols::getInstance()->xConnectionNumber (display));"
    "        setHandlerAfterDispatch (nullptr);
        LinuxEventLoop::unregisterFdCallback (X11Symbols::getInstance()->xConnectionNumber (display));"
    "the display connection's hand-on of queued events" ${gui_dir}/${windowing})
  quendril_use_patched_module_part(juce_gui_basics ${windowing} "${text}"
    "#include <juce_events/native/juce_linux_EventLoopInternal.h>
 ")
endfunction()

# Corrections to the framework's X11 window (its peer), made in one copy:
#
# The window lets go of its paint buffer after three idle seconds. The first
# paint after that takes the buffer's creation for a new window's and moves the
# window to the component's bounds, a correction meant for a window just
# created. A VST2 plug-in's window on Linux is resized directly by the wrapper,
# and its component follows only when the window's configure event comes back:
# a paint in between shrinks or grows the window back to its previous size, and
# there it stays, the host's window around it at the new size. The copy applies
# the correction to a window's first buffer only.
#
# A window that ignores key presses (a popup menu, a tooltip, a drag image) is
# still given the display's keyboard focus when the framework brings it to the
# front as the active window: which it does with a modal menu whenever a window
# that the menu blocks gets the focus back (after a dialog of its own has closed,
# say). The keys then go to a window that drops them, and the menu, finding no
# window of the plug-in focused, closes as if the user had switched to another
# application. The framework already keeps the window manager from focusing
# such windows; the copy keeps itself from doing it too, so the keys stay with
# the window that had them and reach the menu from there.
function(quendril_patch_x11_peer)
  set(part native/juce_linux_Windowing.cpp)
  quendril_find_module_source(juce_gui_basics gui_source gui_dir)
  file(READ ${gui_dir}/${part} text)
  quendril_replace_in_source(text "                    if (wasImageNull)
"
    "                    if (wasImageNull && ! std::exchange (madeFirstImage, true))
"
    "the paint buffer's bounds correction for a new window" ${gui_dir}/${part})
  quendril_replace_in_source(text "        uint32 lastTimeImageUsed = 0;
"
    "        uint32 lastTimeImageUsed = 0;
        bool madeFirstImage = false;
"
    "the paint buffer's record of its first image" ${gui_dir}/${part})
  quendril_replace_in_source(text
    "if (XWindowSystem::getInstance()->grabFocus (windowH))"
    "if ((styleFlags & windowIgnoresKeyPresses) == 0 && XWindowSystem::getInstance()->grabFocus (windowH))"
    "the keyboard focus kept off windows that ignore key presses" ${gui_dir}/${part})
  quendril_use_patched_module_part(juce_gui_basics ${part} "${text}" "")
endfunction()

# The framework's VST3 hosting never asks a plug-in's view whether it may be
# resized, so a window of the headless host would never be resizable. DAWs ask
# the view once, when they make its window, and keep the answer (Ardour makes
# a window of a fixed size when the view says no). The corrected copy takes
# the view's answer as the editor's own when the view is made, so the host's
# window is resizable exactly when a DAW's would be. The plug-in's copy of the
# framework compiles no hosting.
function(quendril_patch_vst3_hosting_resizability)
  set(part format_types/juce_VST3PluginFormat.cpp)
  quendril_find_module_source(juce_audio_processors module_source module_dir)
  file(READ ${module_dir}/${part} text)
  set(anchor "view->queryInterface (Steinberg::IPlugViewContentScaleSupport::iid, (void**) &scaleInterface);")
  quendril_replace_in_source(text "${anchor}" "${anchor}\n        setResizable (view->canResize() == kResultTrue, false);"
    "the VST3 hosting's question whether a view may resize" ${module_dir}/${part})
  quendril_use_patched_module_part(juce_audio_processors ${part} "${text}" "")
endfunction()
