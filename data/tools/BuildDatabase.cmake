# Builds one SQLite database from a folder of reviewable text:
#   every *.sql file runs in name order (the schema), then every *.tsv file
#   (a header line, then tab-separated rows) is imported into the table of its
#   own name. The database is written under a temporary name and moved into
#   place only when every step succeeded.
# Arguments: -DSQLITE3=<sqlite3 tool> -DSOURCE_DIR=<folder> -DOUTPUT=<file>
#   [-DEXTRA_ROWS=<file|file...>]: row files made by the build, imported after
#   the folder's own as theirs are.
cmake_minimum_required(VERSION 3.25)
foreach(arg SQLITE3 SOURCE_DIR OUTPUT)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "BuildDatabase: ${arg} is not set")
  endif()
endforeach()

set(temporary "${OUTPUT}.tmp")
file(REMOVE "${temporary}")
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")

file(GLOB schema_files LIST_DIRECTORIES false "${SOURCE_DIR}/*.sql")
file(GLOB row_files LIST_DIRECTORIES false "${SOURCE_DIR}/*.tsv")
list(SORT schema_files)
list(SORT row_files)
if(DEFINED EXTRA_ROWS)
  string(REPLACE "|" ";" extra_rows "${EXTRA_ROWS}")
  list(APPEND row_files ${extra_rows})
endif()

set(script "${temporary}.script")
file(WRITE "${script}" ".bail on\nPRAGMA journal_mode=DELETE;\nPRAGMA encoding='UTF-8';\n")
foreach(f IN LISTS schema_files)
  file(APPEND "${script}" ".read '${f}'\n")
endforeach()
file(APPEND "${script}" ".mode tabs\n")
foreach(f IN LISTS row_files)
  get_filename_component(table "${f}" NAME_WE)
  file(APPEND "${script}" ".import --skip 1 '${f}' ${table}\n")
endforeach()
file(APPEND "${script}" "PRAGMA integrity_check;\n")

execute_process(COMMAND "${SQLITE3}" -bail "${temporary}"
                INPUT_FILE "${script}"
                RESULT_VARIABLE result
                OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
file(REMOVE "${script}")
# .import reports malformed rows on stderr without failing.
if(NOT result EQUAL 0 OR NOT err STREQUAL "" OR NOT out MATCHES "ok")
  file(REMOVE "${temporary}")
  message(FATAL_ERROR "Building ${OUTPUT} failed:\n${out}${err}")
endif()
file(RENAME "${temporary}" "${OUTPUT}")
