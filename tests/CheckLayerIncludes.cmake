# cmake -DROOT=<repository> -P tests/CheckLayerIncludes.cmake
#
# Reads every #include "..." of the code, test and benchmark folders and fails on one that points
# up the layers: Engine knows nothing of Tarn, Tarn nothing of Game or AI, Game and AI nothing of
# each other, and only App sees everything. tests/<Layer> and bench/<Layer> obey their layer's
# rule, tests/Support and bench/battle are engine-level. Two more rules keep the installed headers
# usable: a header in a detail/ folder is included from its own layer only, and a public header
# (one outside detail/, which gets installed) never includes a detail/ header.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<repository> -P CheckLayerIncludes.cmake")
endif()

# The layers each layer may include from.
set(allowed_engine engine)
set(allowed_tarn engine tarn)
set(allowed_game engine tarn game)
set(allowed_ai engine tarn ai)
set(allowed_app engine tarn game ai app)

# The layer a repository-relative path belongs to, or "" outside the layers.
function(layer_of path out)
  set(layer "")
  if(path MATCHES "^(tests|bench)/(Engine|Tarn|Game|AI|App)/")
    string(TOLOWER "${CMAKE_MATCH_2}" layer)
  elseif(path MATCHES "^(tests/Support|bench/battle|fuzz)/")
    set(layer engine)
  elseif(path MATCHES "^(Engine|Tarn|Game|AI|App)/")
    string(TOLOWER "${CMAKE_MATCH_1}" layer)
  endif()
  set(${out} "${layer}" PARENT_SCOPE)
endfunction()

# Where a quoted include lands, repository-relative: beside the including file, then the test
# root (for files under tests/), then the repository root.
function(resolve file include out)
  get_filename_component(dir "${file}" DIRECTORY)
  set(candidates "${dir}/${include}")
  if(file MATCHES "^tests/")
    list(APPEND candidates "tests/${include}")
  endif()
  list(APPEND candidates "${include}")
  foreach(candidate IN LISTS candidates)
    cmake_path(NORMAL_PATH candidate)
    if(EXISTS "${ROOT}/${candidate}")
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # Not a file of ours (yet): judge it by its spelling.
  set(${out} "${include}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${ROOT}" LIST_DIRECTORIES false
     "${ROOT}/Engine/*" "${ROOT}/Tarn/*" "${ROOT}/Game/*" "${ROOT}/AI/*" "${ROOT}/App/*"
     "${ROOT}/tests/*" "${ROOT}/bench/*" "${ROOT}/fuzz/*")
list(FILTER files INCLUDE REGEX "\\.(h|hpp|cpp|cc|inl)$")
list(SORT files)

set(problems 0)
set(checked 0)
foreach(file IN LISTS files)
  layer_of("${file}" from)
  if(from STREQUAL "")
    continue()
  endif()
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(include "${CMAKE_MATCH_1}")
    math(EXPR checked "${checked} + 1")
    resolve("${file}" "${include}" target)
    layer_of("${target}" to)
    if(to STREQUAL "")
      continue()
    endif()
    if(NOT to IN_LIST allowed_${from})
      message("${file}: includes \"${include}\": the ${from} layer must not depend on the ${to} layer")
      math(EXPR problems "${problems} + 1")
    endif()
    if(target MATCHES "/detail/")
      # The detail header's own layer is that of its code folder, whoever tests it.
      string(REGEX REPLACE "^(tests|bench)/" "" target_code "${target}")
      layer_of("${target_code}" owner)
      if(NOT owner STREQUAL from)
        message("${file}: includes \"${include}\": detail/ headers are internal to the ${owner} layer")
        math(EXPR problems "${problems} + 1")
      elseif(file MATCHES "^(Engine|Tarn|Game|AI)/" AND file MATCHES "\\.(h|hpp|inl)$"
             AND NOT file MATCHES "/detail/")
        message("${file}: includes \"${include}\": a public header must not include a detail/ header")
        math(EXPR problems "${problems} + 1")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH files nfiles)
if(problems GREATER 0)
  message(FATAL_ERROR "${problems} include(s) against the layers (${checked} includes in ${nfiles} files read)")
endif()
message(STATUS "Layers hold: ${checked} includes in ${nfiles} files")
