# Helpers shared by every folder's CMakeLists.txt.
include(${CMAKE_CURRENT_LIST_DIR}/include_arrows.cmake)
#
#   velmora_core_library(<target> SOURCES ... [DEPS ...])
#       plain C++ library; may link only other core libraries and std.
#   velmora_qt_library(<target> SOURCES ... [DEPS ...])
#       library that may use Qt (DEPS names Qt6::Gui, Qt6::Widgets, ...).
#   velmora_test(<name> SOURCES ... [DEPS ...] [DEFINITIONS ...] [PROGRAMS ...] [QT])
#       GoogleTest executable registered with CTest; QT runs it on the
#       offscreen platform. DEFINITIONS are compile definitions of the test,
#       PROGRAMS the executables it runs (built first).
#
# Every library named in DEPS must already be defined: folders are added in the
# order of their arrows, and a missing one stops the configure step.
#
# Includes are written from the repository root: #include "platform/base/status.h".

# Adds a folder of the build. A folder listed without a CMakeLists.txt, or one
# missing from the include arrows (include_arrows.cmake), stops the configure
# step: nothing is left out without a word.
function(velmora_add_folder folder)
  if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${folder}/CMakeLists.txt)
    message(FATAL_ERROR "The folder ${folder} is listed in the build but has no CMakeLists.txt")
  endif()
  get_property(arrow_folders GLOBAL PROPERTY VELMORA_ARROW_FOLDERS)
  if(NOT folder IN_LIST arrow_folders)
    message(FATAL_ERROR "The folder ${folder} has no include arrows in cmake/include_arrows.cmake")
  endif()
  add_subdirectory(${folder})
endfunction()

# Stops the configure step when a target that `user` needs is not defined:
# without this, a misspelt or not yet added library becomes a plain "-lname"
# that fails only at link time, or not at all.
function(velmora_require_targets user)
  foreach(dep IN LISTS ARGN)
    if(NOT TARGET ${dep})
      message(FATAL_ERROR "${user} needs ${dep}, which is not a target of this build")
    endif()
  endforeach()
endfunction()

function(velmora_core_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  velmora_require_targets(${target} ${ARG_DEPS})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  set_property(GLOBAL APPEND PROPERTY VELMORA_CORE_TARGETS ${target})
endfunction()

function(velmora_qt_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  velmora_require_targets(${target} ${ARG_DEPS})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

function(velmora_test name)
  if(NOT VELMORA_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "QT" "" "SOURCES;DEPS;DEFINITIONS;PROGRAMS" ${ARGN})
  if(ARG_QT AND NOT VELMORA_BUILD_UI)
    return()
  endif()
  velmora_require_targets(${name} ${ARG_DEPS} ${ARG_PROGRAMS})
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} velmora_qt_test_main GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  target_compile_definitions(${name} PRIVATE ${ARG_DEFINITIONS})
  if(ARG_PROGRAMS)
    # Programs the test runs: built before it.
    add_dependencies(${name} ${ARG_PROGRAMS})
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    TIMEOUT 600
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VELMORA_TESTDATA=${CMAKE_CURRENT_SOURCE_DIR}/testdata")
endfunction()

# Core libraries never see Qt: a core target that links Qt, directly or through
# another library, stops the configure step, and so does an include against the
# arrows of include_arrows.cmake (ctest checks them again, for files added since).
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
  velmora_qt_widgets_header_dir(widgets_headers)
  velmora_enforce_include_arrows(${PROJECT_SOURCE_DIR} "${widgets_headers}")
endfunction()
