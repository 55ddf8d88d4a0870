# Runs lupdate over the window's sources (and the core's tables of words the window shows) and
# over the document writers' into a copy of each language's .ts file (the tree's files stay as
# they are) and fails, naming the texts, when any entry is left unfinished: a text of the
# sources without its German or French.
# Arguments: LUPDATE, SOURCE_DIR, WORK_DIR.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures "")
# The window's words come from src/app, the documents' (context "Document") from the writers.
foreach(name tallyforge_de tallyforge_fr tallyforge_documents_de tallyforge_documents_fr)
  if(name MATCHES "^tallyforge_documents_")
    set(sources ${SOURCE_DIR}/src/exporters)
  else()
    set(sources -tr-function-alias QT_TRANSLATE_NOOP3+=WINDOW_WORD ${SOURCE_DIR}/src/app
                ${SOURCE_DIR}/src/core/records.h ${SOURCE_DIR}/src/core/vat_lines.h)
  endif()
  set(ts ${WORK_DIR}/${name}.ts)
  file(COPY ${SOURCE_DIR}/translations/${name}.ts DESTINATION ${WORK_DIR})
  execute_process(
    COMMAND ${LUPDATE} -no-obsolete -locations none ${sources} -ts ${ts}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lupdate failed for ${name}:\n${output}${errors}")
  endif()
  file(READ ${ts} content)
  string(REGEX MATCHALL "<source>[^<]*</source>" sources "${content}")
  list(LENGTH sources source_count)
  if(source_count EQUAL 0)
    message(FATAL_ERROR "lupdate found no text for ${name}:\n${output}")
  endif()
  string(REGEX MATCHALL "<source>[^<]*</source>[ \n]*(<comment>[^<]*</comment>[ \n]*)?<translation type=\"unfinished\"[^<]*"
         unfinished "${content}")
  list(LENGTH unfinished unfinished_count)
  message(STATUS "${name}: ${source_count} texts, ${unfinished_count} unfinished")
  if(unfinished_count GREATER 0)
    string(REPLACE ";" "\n  " listed "${unfinished}")
    string(APPEND failures "${name}: ${unfinished_count} unfinished:\n  ${listed}\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures}")
endif()
