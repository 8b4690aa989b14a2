# The include check on small trees made in a scratch folder: every broken arrow
# is reported with its file, headers that no source includes among them, and a
# tree of allowed includes passes.
#   cmake -DWORK=<scratch folder> -P include_arrows_test.cmake
cmake_minimum_required(VERSION 3.25)
set(check ${CMAKE_CURRENT_LIST_DIR}/check_include_arrows.cmake)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/widgets/QWidget "")
file(WRITE ${WORK}/widgets/QDialog "")

function(write_tree tree)
  foreach(file_and_include IN LISTS ARGN)
    string(REPLACE "|" ";" parts "${file_and_include}")
    list(GET parts 0 file)
    list(GET parts 1 include)
    file(APPEND ${WORK}/${tree}/${file} "#include ${include}\n")
  endforeach()
endfunction()

function(run_check tree out_result out_output)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/${tree} -DQT_WIDGETS_HEADERS=${WORK}/widgets -P ${check}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} ${result} PARENT_SCOPE)
  set(${out_output} "${output}" PARENT_SCOPE)
endfunction()

# file|include, and the report expected for it.
set(broken
  "store/core/entry_bytes.h|\"richtext/core/wprtf_text.h\""
  "store/core/entry_bytes.h includes richtext/core/wprtf_text.h: store/core may include only"
  "calendar/core/month.cpp|\"calendar/ui/date_selector.h\""
  "calendar/core/month.cpp includes calendar/ui/date_selector.h: calendar/core may include only"
  "spell/ui/dialog.cpp|\"store/ui/password_dialog.h\""
  "spell/ui/dialog.cpp includes store/ui/password_dialog.h: spell/ui may include only"
  "print/ui/range.h|\"app/main_screen.h\""
  "print/ui/range.h includes app/main_screen.h: print/ui may include only"
  "cli/cmd_x.cpp|\"spell/ui/spell_check_dialog.h\""
  "cli/cmd_x.cpp includes spell/ui/spell_check_dialog.h: cli may include only"
  "richtext/core/model.h|<QString>"
  "richtext/core/model.h includes QString: richtext/core must not use Qt"
  "platform/fs/path.h|<QtCore/QDir>"
  "platform/fs/path.h includes QtCore/QDir: platform/fs must not use Qt"
  "richtext/render/painter.h|<QWidget>"
  "richtext/render/painter.h includes QWidget: richtext/render may use Qt Gui but not Qt Widgets")
set(files "")
set(expected "")
while(broken)
  list(POP_FRONT broken file_and_include report)
  list(APPEND files "${file_and_include}")
  list(APPEND expected "${report}")
endwhile()
write_tree(broken ${files})
run_check(broken result output)
if(result EQUAL 0)
  message(FATAL_ERROR "A tree with broken arrows passed the check:\n${output}")
endif()
foreach(report IN LISTS expected)
  string(FIND "${output}" "${report}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "Not reported: ${report}")
  endif()
endforeach()

write_tree(allowed
  "store/ui/password_dialog.cpp|\"store/core/date_key.h\""
  "store/ui/password_dialog.cpp|\"platform/widgets/message_boxes.h\""
  "store/ui/password_dialog.cpp|<QDialog>"
  "store/ui/password_dialog.cpp|<vector>"
  "app/main_screen.cpp|\"spell/ui/spell_check_dialog.h\""
  "richtext/render/painter.h|<QPainter>"
  "print/core/export.cpp|\"richtext/rtf/rtf_reader.h\""
  "search/core/search.h|\"search/core/match.h\"")
run_check(allowed result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "A tree of allowed includes failed the check:\n${output}")
endif()
