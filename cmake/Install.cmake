# install(): the layer libraries, their public headers (Engine/..., Tarn/..., Game/..., AI/...;
# never a detail/ folder, whose headers are internal to their layer) and a package config, so that
# another project finds them with find_package(Tarn CONFIG REQUIRED).
include(CMakePackageConfigHelpers)
set(TARN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tarn)

set(installed "")
foreach(layer engine tarn game ai)
  list(APPEND installed ${layer})
  if(TARGET ${layer}_archive)
    list(APPEND installed ${layer}_archive)
  endif()
endforeach()
install(TARGETS ${installed} EXPORT TarnTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})

foreach(folder Engine Tarn Game AI)
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.h)
  if(headers)
    install(DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
            FILES_MATCHING PATTERN "*.h" PATTERN "detail" EXCLUDE)
  endif()
endforeach()

install(EXPORT TarnTargets NAMESPACE Tarn:: DESTINATION ${TARN_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TarnConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TarnConfig.cmake INSTALL_DESTINATION ${TARN_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TarnConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TarnConfig.cmake ${PROJECT_BINARY_DIR}/TarnConfigVersion.cmake
              ${PROJECT_SOURCE_DIR}/cmake/TarnDependencies.cmake
        DESTINATION ${TARN_CMAKE_DIR})
