# The interface targets for the libraries that ship no usable CMake package: Tarn::bullet,
# Tarn::recast, Tarn::imgui, Tarn::stb. Included by the build and, installed, by TarnConfig.cmake, after
# find_package(Bullet) and find_package(PkgConfig). Leaves the names of what it could not find in
# TARN_DEPENDENCIES_MISSING; the includer decides how to fail.
set(TARN_DEPENDENCIES_MISSING "")

# Debian's BulletConfig.cmake is broken (relative include paths); CMake's own module works.
if(NOT TARGET Tarn::bullet)
  if(BULLET_FOUND)
    add_library(Tarn::bullet INTERFACE IMPORTED)
    target_include_directories(Tarn::bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
    target_link_libraries(Tarn::bullet INTERFACE ${BULLET_LIBRARIES})
  else()
    list(APPEND TARN_DEPENDENCIES_MISSING Bullet)
  endif()
endif()

# Recast/Detour ship neither pkg-config nor CMake files.
if(NOT TARGET Tarn::recast)
  find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation)
  find_library(RECAST_LIB Recast)
  find_library(DETOUR_LIB Detour)
  find_library(DETOUR_CROWD_LIB DetourCrowd)
  if(RECAST_INCLUDE_DIR AND RECAST_LIB AND DETOUR_LIB AND DETOUR_CROWD_LIB)
    add_library(Tarn::recast INTERFACE IMPORTED)
    target_include_directories(Tarn::recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
    target_link_libraries(Tarn::recast INTERFACE ${DETOUR_CROWD_LIB} ${DETOUR_LIB} ${RECAST_LIB})
  else()
    list(APPEND TARN_DEPENDENCIES_MISSING Recast/Detour)
  endif()
endif()

if(NOT TARGET Tarn::imgui)
  pkg_check_modules(IMGUI QUIET IMPORTED_TARGET imgui)
  if(IMGUI_FOUND)
    # The backends' headers sit in a folder below imgui's own.
    set(imgui_dirs ${IMGUI_INCLUDE_DIRS})
    foreach(dir ${IMGUI_INCLUDE_DIRS})
      if(IS_DIRECTORY ${dir}/backends)
        list(APPEND imgui_dirs ${dir}/backends)
      endif()
    endforeach()
    if(IS_DIRECTORY /usr/include/imgui/backends)
      list(APPEND imgui_dirs /usr/include/imgui/backends)
    endif()
    list(REMOVE_DUPLICATES imgui_dirs)
    add_library(Tarn::imgui INTERFACE IMPORTED)
    target_include_directories(Tarn::imgui SYSTEM INTERFACE ${imgui_dirs})
    target_link_libraries(Tarn::imgui INTERFACE PkgConfig::IMGUI)
  else()
    list(APPEND TARN_DEPENDENCIES_MISSING imgui)
  endif()
endif()

# stb (libstb-dev): the image and Vorbis decoders and the PNG writer, compiled into the library;
# its headers are read by engine sources only.
if(NOT TARGET Tarn::stb)
  pkg_check_modules(STB QUIET IMPORTED_TARGET stb)
  if(STB_FOUND)
    add_library(Tarn::stb INTERFACE IMPORTED)
    target_link_libraries(Tarn::stb INTERFACE PkgConfig::STB)
  else()
    list(APPEND TARN_DEPENDENCIES_MISSING stb)
  endif()
endif()
