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
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# Precompiled headers: the standard and engine-core headers nearly every source includes, parsed
# once per target instead of once per file (the build on two cores is most of CI's time).
option(TARN_PCH "Precompile the common headers" ON)
set(TARN_PCH_HEADERS <algorithm> <cmath> <functional> <memory> <string> <vector>
    "${CMAKE_SOURCE_DIR}/Engine/Core/Register.h" "${CMAKE_SOURCE_DIR}/Engine/Core/SceneObject.h"
    "${CMAKE_SOURCE_DIR}/Engine/Core/Transform.h" "${CMAKE_SOURCE_DIR}/Engine/Core/Scene.h"
    "${CMAKE_SOURCE_DIR}/Engine/Log/Log.h")
function(tarn_precompile target)
  if(TARN_PCH)
    target_precompile_headers(${target} PRIVATE ${TARN_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# A static library made of every source below a layer folder. Layers below it are used for their
# headers only: executables link every layer themselves, whole (see tarn_link_layers).
function(tarn_layer_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  add_library(${target} STATIC ${sources})
  tarn_defaults(${target})
  tarn_precompile(${target})
  foreach(below ${ARGN})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${below},INTERFACE_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${below},INTERFACE_COMPILE_DEFINITIONS>)
  endforeach()
endfunction()

# Executables link the layer libraries whole: component types register themselves from static
# initialisers, which a plain static link would drop.
function(tarn_link_layers target)
  foreach(lib ${ARGN})
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  endforeach()
endfunction()
