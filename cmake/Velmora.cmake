# Helpers shared by every folder's CMakeLists.txt.
#
#   velmora_core_library(<target> SOURCES ... [DEPS ...])
#       plain C++ library; may link only other core libraries and std.
#   velmora_qt_library(<target> SOURCES ... [DEPS ...])
#       library that may use Qt (DEPS names Qt6::Gui, Qt6::Widgets, ...).
#   velmora_test(<name> SOURCES ... [DEPS ...] [QT])
#       GoogleTest executable registered with CTest; QT runs it on the
#       offscreen platform.
#
# Includes are written from the repository root: #include "platform/base/status.h".

function(velmora_add_folder folder)
  if(EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    add_subdirectory(${folder})
  endif()
endfunction()

# Sets `out` to TRUE when `source` exists and every target in the remaining
# arguments is defined: optional programs (benchmarks, fuzz targets) are built
# once the libraries they need exist.
function(velmora_sources_ready out source)
  set(${out} FALSE PARENT_SCOPE)
  if(NOT EXISTS ${source})
    return()
  endif()
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

function(velmora_core_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  set_property(GLOBAL APPEND PROPERTY VELMORA_CORE_TARGETS ${target})
endfunction()

function(velmora_qt_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

function(velmora_test name)
  if(NOT VELMORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS" ${ARGN})
  if(ARG_QT AND NOT VELMORA_BUILD_UI)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} velmora_qt_test_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  if(NOT ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 600
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_TESTDATA=${CMAKE_CURRENT_SOURCE_DIR}/testdata")
endfunction()

# Core libraries never see Qt: a core target that links Qt, directly or through
# another library, stops the configure step. (Including a Qt header from a core
# target already fails to compile: no Qt include path reaches it.)
function(_velmora_links_qt target out visited)
  set(result FALSE)
  get_target_property(libs ${target} LINK_LIBRARIES)
  get_target_property(ilibs ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib IN LISTS libs ilibs)
    if(lib MATCHES "^Qt[0-9]*::" OR lib MATCHES "Qt[0-9]*(Core|Gui|Widgets)")
      set(result TRUE)
    elseif(TARGET ${lib} AND NOT lib IN_LIST visited)
      list(APPEND visited ${lib})
      _velmora_links_qt(${lib} sub "${visited}")
      if(sub)
        set(result TRUE)
      endif()
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(velmora_check_layers)
  get_property(cores GLOBAL PROPERTY VELMORA_CORE_TARGETS)
  foreach(target IN LISTS cores)
    _velmora_links_qt(${target} uses_qt "")
    if(uses_qt)
      message(FATAL_ERROR "${target} is a core library and must not use Qt")
    endif()
  endforeach()
endfunction()
