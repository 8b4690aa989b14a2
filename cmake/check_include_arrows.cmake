# Checks the includes of a source tree against the arrows of include_arrows.cmake.
#   cmake -DROOT=<source tree> [-DQT_WIDGETS_HEADERS=<folder>] -P check_include_arrows.cmake
# Lists every broken arrow and fails when there is one.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/include_arrows.cmake)
velmora_enforce_include_arrows(${ROOT} "${QT_WIDGETS_HEADERS}")
