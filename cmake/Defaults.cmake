# Flags every target of ours gets; libraries from Debian are included as system headers.
set(TARN_WARNINGS -Wall -Wextra -Wpedantic)

if(TARN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

function(tarn_defaults target)
  target_compile_options(${target} PRIVATE ${TARN_WARNINGS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# A static library made of every source below a layer folder. Layers below it are used for their
# headers only: executables link every layer themselves, whole (see tarn_link_layers).
function(tarn_layer_library target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.h)
  add_library(${target} STATIC ${sources})
  tarn_defaults(${target})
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
