# Flags every target of ours gets; libraries from Debian are included as system headers.
set(TARN_WARNINGS -Wall -Wextra -Wpedantic)
# GCC 12 reports out-of-bounds copies inside std::string's own inlined code for plain string
# literals and concatenations (its known false positives of -Warray-bounds, -Wrestrict and the
# -Wstringop checks under optimisation);
# they move with every change of inlining, so they are off for that compiler only.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TARN_WARNINGS -Wno-array-bounds -Wno-restrict -Wno-stringop-overread -Wno-stringop-overflow)
endif()

if(TARN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(tarn_defaults target)
  target_compile_options(${target} PRIVATE ${TARN_WARNINGS})
endfunction()

# Each layer exports its own include root and no other: a folder of the build tree that holds one
# link, <root>/Engine -> Engine/, so that "Engine/Core/X.h" resolves and "Tarn/..." does not.
set(TARN_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)
function(tarn_include_root name folder out)
  set(root ${TARN_INCLUDE_ROOT}/${name})
  get_filename_component(parent ${root}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# Precompiled headers: the standard and engine-core headers nearly every source includes, parsed
# once per target instead of once per file (the build on two cores is most of CI's time). The
# engine headers are named by the path the sources reach them by, the engine's include root.
option(TARN_PCH "Precompile the common headers" ON)
set(TARN_PCH_HEADERS <algorithm> <cmath> <functional> <memory> <string> <vector>)
foreach(header Core/Register.h Core/SceneObject.h Core/Transform.h Core/Scene.h Log/Log.h)
  list(APPEND TARN_PCH_HEADERS ${TARN_INCLUDE_ROOT}/engine/Engine/${header})
endforeach()
function(tarn_precompile target)
  if(TARN_PCH)
    target_precompile_headers(${target} PRIVATE ${TARN_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# tarn_layer(name folder [below...]): the static library of every source below a layer folder.
# Component types register themselves from static initialisers, which a plain static link drops,
# so the archive (<name>_archive) is linked whole by the target everyone uses, <name> (alias
# Tarn::<name>); the layers below are linked PUBLIC, so linking a layer links all it stands on. A
# folder without sources (yet) gives an interface target: its include root and the layers below.
function(tarn_layer name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  tarn_include_root(${name} ${folder} root)
  add_library(${name} INTERFACE)
  add_library(Tarn::${name} ALIAS ${name})
  if(NOT sources)
    target_include_directories(${name} INTERFACE
      $<BUILD_INTERFACE:${root}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    target_link_libraries(${name} INTERFACE ${ARGN})
    target_compile_features(${name} INTERFACE cxx_std_20)
    return()
  endif()
  set(archive ${name}_archive)
  add_library(${archive} STATIC ${sources} ${headers})
  set_target_properties(${archive} PROPERTIES OUTPUT_NAME tarn_${name})
  target_include_directories(${archive} PUBLIC
    $<BUILD_INTERFACE:${root}> $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_features(${archive} PUBLIC cxx_std_20)
  target_link_libraries(${archive} PUBLIC ${ARGN})
  tarn_defaults(${archive})
  tarn_precompile(${archive})
  # $<TARGET_NAME:> lets the exported file carry the namespaced name.
  target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,$<TARGET_NAME:${archive}>>")
endfunction()
