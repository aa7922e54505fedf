# Builds one SQLite database from a folder of reviewable text:
#   every *.sql file runs in name order (the schema), then every *.tsv file
#   (a header line, then tab-separated rows) is imported into the table of its
#   own name. A *.lista file stands, in that name order, for the schema files
#   of another folder that it names, one path a line relative to its own
#   folder ("#" starts a comment): a table two databases share is defined
#   once. The database is written under a temporary name and moved into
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

file(GLOB schema_sources LIST_DIRECTORIES false "${SOURCE_DIR}/*.sql" "${SOURCE_DIR}/*.lista")
file(GLOB row_files LIST_DIRECTORIES false "${SOURCE_DIR}/*.tsv")
list(SORT schema_sources)
set(schema_files "")
foreach(f IN LISTS schema_sources)
  if(f MATCHES "\\.lista$")
    file(STRINGS "${f}" named REGEX "^[^#]")
    foreach(n IN LISTS named)
      string(STRIP "${n}" n)
      get_filename_component(n "${n}" ABSOLUTE BASE_DIR "${SOURCE_DIR}")
      if(NOT EXISTS "${n}")
        message(FATAL_ERROR "BuildDatabase: ${f} names ${n}, which does not exist")
      endif()
      list(APPEND schema_files "${n}")
    endforeach()
  else()
    list(APPEND schema_files "${f}")
  endif()
endforeach()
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
