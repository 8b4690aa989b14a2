# Who may include whom. Linking alone cannot see a header that is only
# included, never linked (an inline helper, a type), so every source and header
# of every folder is read and its includes are checked against this table.
#
#   velmora_arrows(<folder> <qt> [<folder it may include> ...])
#       <qt> is NONE (plain C++, no Qt header at all), GUI (Qt Core and Gui,
#       no widgets) or WIDGETS. A folder may always include its own headers.
#
# velmora_check_include_arrows(<root> <widgets header folder> <out>) sets <out>
# to the list of broken arrows found under <root>, one message each;
# velmora_enforce_include_arrows(<root> <widgets header folder>) stops with them.

function(velmora_arrows folder qt)
  if(NOT qt MATCHES "^(NONE|GUI|WIDGETS)$")
    message(FATAL_ERROR "velmora_arrows(${folder}): Qt use must be NONE, GUI or WIDGETS, not ${qt}")
  endif()
  set_property(GLOBAL APPEND PROPERTY VELMORA_ARROW_FOLDERS ${folder})
  set_property(GLOBAL PROPERTY VELMORA_ARROWS_QT_${folder} ${qt})
  set_property(GLOBAL PROPERTY VELMORA_ARROWS_USES_${folder} ${ARGN})
endfunction()

set(_platform_cores platform/base platform/fs platform/ini platform/xbase platform/icons platform/jpeg platform/metafile)
set(_platform_qt platform/qt platform/widgets)
set(_richtext richtext/core richtext/rtf richtext/render richtext/widgets)

velmora_arrows(platform/base NONE)
velmora_arrows(platform/fs NONE platform/base)
velmora_arrows(platform/ini NONE platform/base platform/fs)
velmora_arrows(platform/xbase NONE platform/base platform/fs)
velmora_arrows(platform/icons NONE platform/base platform/fs)
velmora_arrows(platform/jpeg NONE platform/base)
velmora_arrows(platform/metafile NONE platform/base)
velmora_arrows(platform/qt GUI ${_platform_cores})
velmora_arrows(platform/widgets WIDGETS ${_platform_cores} platform/qt)

velmora_arrows(richtext/core NONE platform/base)
velmora_arrows(richtext/rtf NONE platform/base richtext/core)
velmora_arrows(richtext/render GUI platform/base platform/metafile platform/qt richtext/core)
velmora_arrows(richtext/widgets WIDGETS ${_platform_cores} ${_platform_qt} richtext/core richtext/rtf richtext/render)

# The store knows nothing of rich text (an entry is bytes to it), spelling
# nothing of documents (words come in as text).
set(_store_core_uses ${_platform_cores})
set(_spell_core_uses ${_platform_cores})
set(_calendar_core_uses ${_platform_cores})
set(_search_core_uses ${_platform_cores} richtext/core richtext/rtf store/core)
set(_print_core_uses ${_platform_cores} richtext/core richtext/rtf store/core)
set(_tools_core_uses ${_platform_cores})
set(_sysinfo_core_uses ${_platform_cores})

# A window may use its own core and what that core may use, the Qt parts of
# the platform and the editor; never another subsystem's windows nor app/.
foreach(subsystem store spell calendar search print tools sysinfo)
  velmora_arrows(${subsystem}/core NONE ${_${subsystem}_core_uses})
  velmora_arrows(${subsystem}/ui WIDGETS ${subsystem}/core ${_${subsystem}_core_uses} ${_platform_qt} ${_richtext})
  list(APPEND _cores ${subsystem}/core)
  list(APPEND _uis ${subsystem}/ui)
endforeach()

velmora_arrows(app WIDGETS ${_platform_cores} ${_platform_qt} ${_richtext} ${_cores} ${_uis})
velmora_arrows(cli NONE ${_platform_cores} richtext/core richtext/rtf ${_cores})
velmora_arrows(fuzz NONE ${_platform_cores} richtext/core richtext/rtf ${_cores})
velmora_arrows(bench WIDGETS ${_platform_cores} ${_platform_qt} ${_richtext} ${_cores} ${_uis})

# The folder of the table that an include names ("store/core/date_key.h" ->
# store/core), or "" when it names none (a system or library header).
function(_velmora_folder_of_include name out)
  get_property(folders GLOBAL PROPERTY VELMORA_ARROW_FOLDERS)
  set(${out} "" PARENT_SCOPE)
  foreach(pattern "^([^/]+/[^/]+)/" "^([^/]+)/")
    if(name MATCHES "${pattern}" AND CMAKE_MATCH_1 IN_LIST folders)
      set(${out} ${CMAKE_MATCH_1} PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

# Why `name`, included from `folder`, breaks an arrow; "" when it does not.
function(_velmora_include_fault folder name widgets_headers out)
  set(${out} "" PARENT_SCOPE)
  get_property(qt GLOBAL PROPERTY VELMORA_ARROWS_QT_${folder})
  get_property(uses GLOBAL PROPERTY VELMORA_ARROWS_USES_${folder})
  if(name MATCHES "^(Q[A-Za-z]|Qt[A-Za-z]*/)")
    if(qt STREQUAL "NONE")
      set(${out} "${folder} must not use Qt" PARENT_SCOPE)
    elseif(qt STREQUAL "GUI" AND (name MATCHES "^QtWidgets/" OR name IN_LIST widgets_headers))
      set(${out} "${folder} may use Qt Gui but not Qt Widgets" PARENT_SCOPE)
    endif()
    return()
  endif()
  _velmora_folder_of_include("${name}" target)
  if(target AND NOT target STREQUAL folder AND NOT target IN_LIST uses)
    list(JOIN uses " " allowed)
    set(${out} "${folder} may include only its own headers and those of: ${allowed}" PARENT_SCOPE)
  endif()
endfunction()

function(velmora_check_include_arrows root widgets_header_dir out)
  set(widgets_headers "")
  if(widgets_header_dir)
    file(GLOB widgets_headers RELATIVE ${widgets_header_dir} ${widgets_header_dir}/Q*)
  endif()
  get_property(folders GLOBAL PROPERTY VELMORA_ARROW_FOLDERS)
  set(faults "")
  foreach(folder IN LISTS folders)
    file(GLOB_RECURSE sources RELATIVE ${root} ${root}/${folder}/*.h ${root}/${folder}/*.hpp ${root}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
      file(STRINGS ${root}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      foreach(line IN LISTS includes)
        string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" ignored "${line}")
        _velmora_include_fault(${folder} "${CMAKE_MATCH_1}" "${widgets_headers}" fault)
        if(fault)
          list(APPEND faults "${source} includes ${CMAKE_MATCH_1}: ${fault}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${out} "${faults}" PARENT_SCOPE)
endfunction()

function(velmora_enforce_include_arrows root widgets_header_dir)
  velmora_check_include_arrows(${root} "${widgets_header_dir}" faults)
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes against the arrows of the architecture:\n  ${text}")
  endif()
endfunction()

# The folder of Qt Widgets' headers, or "" in a build without Qt.
function(velmora_qt_widgets_header_dir out)
  set(${out} "" PARENT_SCOPE)
  if(TARGET Qt6::Widgets)
    get_target_property(dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    foreach(dir IN LISTS dirs)
      if(dir MATCHES "/QtWidgets$" AND EXISTS ${dir})
        set(${out} ${dir} PARENT_SCOPE)
      endif()
    endforeach()
  endif()
endfunction()
