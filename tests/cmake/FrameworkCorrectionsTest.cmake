# Applies a series of corrections to a small stand-in framework, as a configure
# step would: -DCASE= names the series, -DWORK_DIR= a scratch folder. The
# expected outcome of each case is in this folder's CMakeLists.txt.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuendrilJucePatches.cmake)

set(JUCE_MODULES_DIR ${WORK_DIR}/modules)
set(patches_dir ${WORK_DIR}/patches)
file(REMOVE_RECURSE ${WORK_DIR})

# The framework's sources have Windows line ends.
string(REPLACE "\n" "\r\n" framework_part [=[namespace demo
{
int first = 1;
int value = 0;
}

namespace other
{
int second = 2;
int value = 0;
}
]=])
file(WRITE ${JUCE_MODULES_DIR}/mod/part.cpp "${framework_part}")

set(first_to_ten [=[Sets the first to ten.

--- a/mod/part.cpp
+++ b/mod/part.cpp
@@ -1,6 +1,6 @@
 namespace demo
 {
-int first = 1;
+int first = 10;
 int value = 0;
 }
 
]=])

# Written against the file as first-to-ten leaves it. A copy of a file is made
# from the file as the sections above it leave it.
set(second_to_twenty [=[Sets the second to thirty in a copy of the file, and to twenty in the file.

diff --git a/mod/part.cpp b/mod/copied.cpp
copy from mod/part.cpp
copy to mod/copied.cpp
--- a/mod/part.cpp
+++ b/mod/copied.cpp
@@ -6,6 +6,6 @@
 
 namespace other
 {
-int second = 2;
+int second = 30;
 int value = 0;
 }
--- a/mod/part.cpp
+++ b/mod/part.cpp
@@ -6,6 +6,6 @@
 
 namespace other
 {
-int second = 2;
+int second = 20;
 int value = 0;
 }
]=])

if(CASE STREQUAL "applies")
  set(series first-to-ten second-to-twenty)
elseif(CASE STREQUAL "anchor-missing")
  # The framework's line is not the one the diff was written against.
  string(REPLACE "int first = 1;" "int first = 3;" broken "${first_to_ten}")
  set(series broken)
elseif(CASE STREQUAL "anchor-twice")
  # Without context, the changed line stands in both namespaces.
  set(broken [=[Sets a value.

--- a/mod/part.cpp
+++ b/mod/part.cpp
@@ -4 +4 @@
-int value = 0;
+int value = 5;
]=])
  set(series broken)
elseif(CASE STREQUAL "offset")
  # The lines are found once, but one line below where the diff says.
  string(REPLACE "@@ -1,6 +1,6 @@" "@@ -2,6 +2,6 @@" broken "${first_to_ten}")
  set(series broken)
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()

file(WRITE ${patches_dir}/first-to-ten.patch "${first_to_ten}")
file(WRITE ${patches_dir}/second-to-twenty.patch "${second_to_twenty}")
if(DEFINED broken)
  file(WRITE ${patches_dir}/broken.patch "${broken}")
endif()
string(REPLACE ";" "\n" series_text "# comment line\n${series}\n")
file(WRITE ${patches_dir}/series "${series_text}")

quendril_apply_framework_corrections(${patches_dir} ${WORK_DIR}/applied written)

function(expect_file path expected)
  file(READ ${WORK_DIR}/applied/${path} actual)
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${path} is\n${actual}\ninstead of\n${expected}")
  endif()
endfunction()

expect_file(mod/part.cpp [=[namespace demo
{
int first = 10;
int value = 0;
}

namespace other
{
int second = 20;
int value = 0;
}
]=])
expect_file(mod/copied.cpp [=[namespace demo
{
int first = 10;
int value = 0;
}

namespace other
{
int second = 30;
int value = 0;
}
]=])
if(NOT written STREQUAL "mod/part.cpp;mod/copied.cpp")
  message(FATAL_ERROR "the corrections wrote ${written}")
endif()
message(STATUS "the corrections applied")
