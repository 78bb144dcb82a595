# Makes the headless host's copy of VST2 headers whose fst.h declares the
# speaker array as -DCASE= says, in the scratch folder -DWORK_DIR=. The
# expected outcome of each case is in this folder's CMakeLists.txt.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/QuendrilJucePatches.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../tools/host/Vst2HeadersForHosting.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
set(installed ${WORK_DIR}/installed)
if(CASE STREQUAL "open-array")
  set(declaration "speakers[]")
elseif(CASE STREQUAL "eight-entries")
  set(declaration "speakers[8]")
elseif(CASE STREQUAL "two-entries")
  set(declaration "speakers[2]")
else()
  message(FATAL_ERROR "unknown case ${CASE}")
endif()
file(WRITE ${installed}/fst.h "typedef struct {\n  int numChannels;\n  t_fstSpeakerProperties ${declaration};\n} t_fstSpeakerArrangement;\n")
file(WRITE ${installed}/aeffect.h "#include \"fst.h\"\n")
file(WRITE ${installed}/aeffectx.h "#include \"fst.h\"\n")

quendril_copy_vst2_headers_for_hosting(${installed} ${WORK_DIR}/copy)

file(READ ${WORK_DIR}/copy/pluginterfaces/vst2.x/fst.h copied)
string(REGEX MATCH "speakers\\[[0-9]*\\]" copied_declaration "${copied}")
message(STATUS "the host's fst.h declares ${copied_declaration}")
