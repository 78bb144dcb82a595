# The framework is built with corrections: unified diffs in cmake/juce-patches,
# applied in the order its "series" lists them, each with what it corrects and
# why in its header. At configure time the framework files that the diffs name
# are copied into juce-patches-applied (with the framework's line ends turned
# into plain newlines), and GNU patch applies the diffs there. The targets of
# the framework are then made to compile the corrected files, from juce-patched:
# - a file of the plug-in client's VST3 or VST2 wrapper, next to copies of the
#   client's source and utilities, which the wrapper includes by relative paths;
# - a module's part (a file that the module's unity source includes) through a
#   copy of the unity source that names the corrected part by its new path and
#   every other part by the framework's.
# A diff must apply exactly as written: every hunk must find its lines once, and
# only once, in the file it changes and at the line it names, with no fuzz.
# Otherwise the configuration fails, naming the correction and the file, so
# that a framework that has changed is looked at again. The framework files
# read and the diffs are configure dependencies: a package update or a changed
# diff configures the tree again before the next build.

find_program(QUENDRIL_PATCH_PROGRAM patch REQUIRED)

function(quendril_configure_depends)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
endfunction()

# Writes a file only when its text changed, so that a new configure step does
# not rebuild what includes it.
function(quendril_write_if_changed path content)
  file(WRITE ${path}.new "${content}")
  file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.new)
endfunction()

# The framework file (a path under the modules folder) as the corrections so
# far leave it in `applied_dir`; the first correction that reads it copies it
# from the framework.
function(quendril_applied_framework_file applied_dir path result)
  set(applied ${applied_dir}/${path})
  if(NOT EXISTS ${applied})
    set(original ${JUCE_MODULES_DIR}/${path})
    if(NOT EXISTS ${original})
      message(FATAL_ERROR "A framework correction names ${path}, which the framework in ${JUCE_MODULES_DIR} does not have.")
    endif()
    file(READ ${original} content)
    file(WRITE ${applied} "${content}")
    quendril_configure_depends(${original})
  endif()
  set(${result} ${applied} PARENT_SCOPE)
endfunction()

# Fails unless a hunk's old lines stand in the file once and only once.
function(quendril_check_hunk_anchor patch applied_dir hunk path old_lines)
  quendril_applied_framework_file(${applied_dir} ${path} applied)
  file(READ ${applied} content)
  string(FIND "\n${content}" "\n${old_lines}" first)
  string(FIND "\n${content}" "\n${old_lines}" last REVERSE)
  if(first EQUAL -1)
    set(problem "are not in")
  elseif(NOT first EQUAL last)
    set(problem "stand more than once in")
  else()
    return()
  endif()
  get_filename_component(correction ${patch} NAME_WE)
  message(FATAL_ERROR "The framework correction ${correction} no longer applies: the lines of its hunk ${hunk} "
                      "${problem} ${path} (${JUCE_MODULES_DIR}/${path}, with the corrections listed before it "
                      "applied). Check ${patch} against that file.")
endfunction()

# Checks every hunk of a diff against the file it changes, and adds the files
# that the diff writes to the list in `written_var`.
function(quendril_check_patch patch applied_dir written_var)
  file(READ ${patch} text)
  set(written ${${written_var}})
  set(old_left 0)
  set(new_left 0)
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
      set(line "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${end} line)
      math(EXPR end "${end} + 1")
      string(SUBSTRING "${text}" ${end} -1 text)
    endif()

    if(old_left GREATER 0 OR new_left GREATER 0)
      set(kind "")
      set(rest "")
      if(NOT line STREQUAL "")
        string(SUBSTRING "${line}" 0 1 kind)
        string(SUBSTRING "${line}" 1 -1 rest)
      endif()
      if(kind STREQUAL " " OR kind STREQUAL "")
        string(APPEND old_lines "${rest}\n")
        math(EXPR old_left "${old_left} - 1")
        math(EXPR new_left "${new_left} - 1")
      elseif(kind STREQUAL "-")
        string(APPEND old_lines "${rest}\n")
        math(EXPR old_left "${old_left} - 1")
      elseif(kind STREQUAL "+")
        math(EXPR new_left "${new_left} - 1")
      endif()
      if(old_left EQUAL 0 AND new_left EQUAL 0)
        quendril_check_hunk_anchor(${patch} ${applied_dir} ${hunk} ${old_path} "${old_lines}")
      endif()
    elseif(line MATCHES "^--- a/([^\t]+)")
      set(old_path ${CMAKE_MATCH_1})
      set(hunk 0)
    elseif(line MATCHES "^\\+\\+\\+ b/([^\t]+)")
      list(APPEND written ${CMAKE_MATCH_1})
    elseif(line MATCHES "^@@ -[0-9]+(,([0-9]+))? \\+[0-9]+(,([0-9]+))? @@")
      set(old_left 1)
      set(new_left 1)
      if(NOT "${CMAKE_MATCH_2}" STREQUAL "")
        set(old_left ${CMAKE_MATCH_2})
      endif()
      if(NOT "${CMAKE_MATCH_4}" STREQUAL "")
        set(new_left ${CMAKE_MATCH_4})
      endif()
      math(EXPR hunk "${hunk} + 1")
      set(old_lines "")
    endif()
  endwhile()

  list(REMOVE_DUPLICATES written)
  set(${written_var} ${written} PARENT_SCOPE)
endfunction()

# Runs GNU patch on the applied files: a hunk that would land elsewhere than
# the line it names (an offset) or with fuzz counts as one that does not apply.
function(quendril_run_patch patch applied_dir)
  execute_process(
    COMMAND ${QUENDRIL_PATCH_PROGRAM} --batch --forward --fuzz=0 --strip=1 ${ARGN}
            --directory=${applied_dir} --input=${patch}
    RESULT_VARIABLE result
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT result EQUAL 0 OR output MATCHES "Hunk #[0-9]+ succeeded at")
    get_filename_component(correction ${patch} NAME_WE)
    message(FATAL_ERROR "The framework correction ${correction} no longer applies exactly:\n${output}\n"
                        "Check ${patch} against the framework in ${JUCE_MODULES_DIR}.")
  endif()
endfunction()

# Applies the corrections that `patches_dir`/series lists, in its order, to
# copies of the framework's files made in `applied_dir`, and sets `written_var`
# to the files that they wrote (paths under the modules folder).
function(quendril_apply_framework_corrections patches_dir applied_dir written_var)
  set(series ${patches_dir}/series)
  file(STRINGS ${series} corrections REGEX "^[^#]")
  quendril_configure_depends(${series})
  file(REMOVE_RECURSE ${applied_dir})

  set(written "")
  foreach(correction IN LISTS corrections)
    set(patch ${patches_dir}/${correction}.patch)
    quendril_configure_depends(${patch})
    quendril_check_patch(${patch} ${applied_dir} written)
    quendril_run_patch(${patch} ${applied_dir} --dry-run)
    quendril_run_patch(${patch} ${applied_dir})
  endforeach()
  set(${written_var} ${written} PARENT_SCOPE)
endfunction()

# The plug-in client's target and source that compile a wrapper folder's files.
function(quendril_client_of_wrapper folder target_var source_var)
  if(folder STREQUAL "VST3")
    set(format VST3)
    set(name VST3)
  elseif(folder STREQUAL "VST")
    set(format VST)
    set(name VST2)
  else()
    message(FATAL_ERROR "the framework corrections know the plug-in client's VST3 and VST folders, not ${folder}")
  endif()
  get_target_property(sources juce_audio_plugin_client_${format} INTERFACE_SOURCES)
  list(FILTER sources INCLUDE REGEX "/juce_audio_plugin_client_${name}\\.cpp$")
  list(LENGTH sources count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "cannot find the framework's ${name} wrapper source")
  endif()
  set(${target_var} juce_audio_plugin_client_${format} PARENT_SCOPE)
  set(${source_var} ${sources} PARENT_SCOPE)
endfunction()

# Builds a format's client from a copy of its source next to the corrected
# wrapper files (the wrapper includes the client's utilities by relative paths).
function(quendril_compile_corrected_wrapper applied_dir patched_root folder files)
  quendril_client_of_wrapper(${folder} target client_source)
  set(client_dir ${JUCE_MODULES_DIR}/juce_audio_plugin_client)
  set(patched_dir ${patched_root}/juce_audio_plugin_client)
  file(COPY ${client_dir}/utility ${client_source} DESTINATION ${patched_dir})
  file(GLOB_RECURSE utilities ${client_dir}/utility/*)
  quendril_configure_depends(${utilities} ${client_source})

  foreach(file IN LISTS files)
    file(READ ${applied_dir}/juce_audio_plugin_client/${file} content)
    quendril_write_if_changed(${patched_dir}/${file} "${content}")
  endforeach()

  get_filename_component(client_name ${client_source} NAME)
  get_target_property(all_sources ${target} INTERFACE_SOURCES)
  list(TRANSFORM all_sources REPLACE ".*/${client_name}$" "${patched_dir}/${client_name}")
  set_property(TARGET ${target} PROPERTY INTERFACE_SOURCES ${all_sources})
endfunction()

# Builds a module from a copy of its unity source that includes the corrected
# parts (paths relative to the module's folder) from juce-patched and all the
# others from the framework; the corrected parts name what they include by the
# framework's paths too.
function(quendril_compile_corrected_module applied_dir patched_root module parts)
  set(module_dir ${JUCE_MODULES_DIR}/${module})
  set(patched_dir ${patched_root}/${module})
  set(unity_name ${module}.cpp)

  quendril_applied_framework_file(${applied_dir} ${module}/${unity_name} applied_unity)
  file(READ ${applied_unity} unity)
  string(REPLACE "#include \"" "#include \"${module_dir}/" unity "${unity}")
  list(REMOVE_ITEM parts ${unity_name})

  foreach(part IN LISTS parts)
    set(original_include "#include \"${module_dir}/${part}\"")
    string(FIND "${unity}" "${original_include}" first)
    string(FIND "${unity}" "${original_include}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
      message(FATAL_ERROR "the corrected ${module}/${part} is not included once by ${module_dir}/${unity_name}")
    endif()
    string(REPLACE "${original_include}" "#include \"${patched_dir}/${part}\"" unity "${unity}")

    get_filename_component(part_dir "${module_dir}/${part}" DIRECTORY)
    file(READ ${applied_dir}/${module}/${part} content)
    string(REPLACE "#include \"" "#include \"${part_dir}/" content "${content}")
    quendril_write_if_changed(${patched_dir}/${part} "${content}")
  endforeach()
  quendril_write_if_changed(${patched_dir}/${unity_name} "${unity}")

  # What consumers compile: the interface sources, and the module's own list
  # that the project's framework libraries are made of.
  foreach(property INTERFACE_SOURCES INTERFACE_JUCE_MODULE_SOURCES)
    get_target_property(all_sources ${module} ${property})
    if(all_sources)
      list(TRANSFORM all_sources REPLACE ".*/${unity_name}$" "${patched_dir}/${unity_name}")
      set_property(TARGET ${module} PROPERTY ${property} ${all_sources})
    endif()
  endforeach()
endfunction()

# Applies every correction of cmake/juce-patches and makes the framework's
# targets compile what they wrote. The applied files stay in the tree's
# juce-patches-applied, where a new correction is written against them.
function(quendril_correct_framework)
  set(applied_dir ${CMAKE_BINARY_DIR}/juce-patches-applied)
  set(patched_dir ${CMAKE_BINARY_DIR}/juce-patched)
  quendril_apply_framework_corrections(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/juce-patches ${applied_dir} written)

  set(modules "")
  set(wrapper_folders "")
  foreach(path IN LISTS written)
    string(REGEX MATCH "^([^/]+)/(.+)$" matched "${path}")
    set(module ${CMAKE_MATCH_1})
    set(file ${CMAKE_MATCH_2})
    if(module STREQUAL "juce_audio_plugin_client")
      string(REGEX MATCH "^[^/]+" folder "${file}")
      list(APPEND wrapper_folders ${folder})
      list(APPEND wrapper_files_${folder} ${file})
    else()
      list(APPEND modules ${module})
      list(APPEND module_files_${module} ${file})
    endif()
  endforeach()

  list(REMOVE_DUPLICATES wrapper_folders)
  foreach(folder IN LISTS wrapper_folders)
    quendril_compile_corrected_wrapper(${applied_dir} ${patched_dir} ${folder} "${wrapper_files_${folder}}")
  endforeach()
  list(REMOVE_DUPLICATES modules)
  foreach(module IN LISTS modules)
    quendril_compile_corrected_module(${applied_dir} ${patched_dir} ${module} "${module_files_${module}}")
  endforeach()
endfunction()
