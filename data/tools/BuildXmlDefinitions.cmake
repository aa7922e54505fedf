# Builds the print module's XML element definitions: the hand-written
# sections of HEAD (header, batch data, identification) followed by one CMP
# line per box of each form, taken from the object table. A counter of the
# hand-written lines is replaced by the one the object definitions give the
# line's object and property, so that nothing copied by hand can drift.
#   cmake -DHEAD=<F_XML.TXT> -DOBJECTS=<tsv;tsv...> -DOUTPUT=<file> -P BuildXmlDefinitions.cmake

cmake_minimum_required(VERSION 3.25)  # empty list elements count

# A later table's row of a property stands in for an earlier one, in the
# earlier one's place.
set(properties "")
foreach(table IN LISTS OBJECTS)
  if(NOT EXISTS "${table}")
    continue()
  endif()
  file(STRINGS "${table}" rows ENCODING UTF-8)
  list(POP_FRONT rows)  # the header line
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" f "${row}")
    list(GET f 0 object)
    list(GET f 2 property)
    list(GET f 10 counter)
    list(GET f 11 box)
    list(GET f 13 type)
    list(GET f 18 length)
    set(key "${object}.${property}")
    if(NOT DEFINED "counter_${key}")
      list(APPEND properties "${key}")
    endif()
    set("counter_${key}" "${counter}")
    set("object_${key}" "${object}")
    set("line_${key}" "")
    if(NOT box STREQUAL "")
      set("line_${key}" "|${box}|${counter}||${object}|${property}|S|S|${type}|${length}\r\n")
    endif()
  endforeach()
endforeach()

file(STRINGS "${HEAD}" head_lines)
# The properties the hand-written sections already carry.
set(in_head "")
foreach(line IN LISTS head_lines)
  string(REPLACE "|" ";" f "${line}")
  list(LENGTH f n)
  if(n GREATER 5)
    list(GET f 4 object)
    list(GET f 5 property)
    list(APPEND in_head "${object}.${property}")
  endif()
endforeach()

# Form 036 carries the declaration's boxes, the other census data, the boxes
# of the declarant and of the representative that its first sheet prints and
# the identification does not carry (the internet domain, the residence, the
# representative's address, country and title), and its observations, one
# element a printed line (the print module's properties XML_OBS_nn, which
# hold the lines in internet mode); form 037 only the declaration's boxes.
set(rp036 "")
set(rp036_other "")
set(rp036_persons "")
set(rp036_obs "")
set(rp037 "")
foreach(key IN LISTS properties)
  set(line "${line_${key}}")
  if(key MATCHES "^INTERNET\\.XML_OBS_([0-9]+)$")
    string(APPEND rp036_obs "RP036|OBSERVACION_${CMAKE_MATCH_1}|${counter_${key}}||INTERNET|XML_OBS_${CMAKE_MATCH_1}|S|S|TEXTO|100\r\n")
    continue()
  endif()
  if(line STREQUAL "")
    continue()
  endif()
  if(object_${key} STREQUAL "DECLARACION")
    string(APPEND rp036 "RP036${line}")
    string(APPEND rp037 "RP037${line}")
  elseif(object_${key} STREQUAL "OTROSDATOS")
    string(APPEND rp036_other "RP036${line}")
  elseif(object_${key} MATCHES "^(DECLARANTE|REPRESENTANTE)$" AND NOT key IN_LIST in_head)
    string(APPEND rp036_persons "RP036${line}")
  endif()
endforeach()

set(head "")
foreach(line IN LISTS head_lines)
  string(REPLACE "\r" "" line "${line}")
  string(REPLACE "|" ";" f "${line}")
  list(LENGTH f n)
  if(n GREATER 5)
    list(GET f 4 object)
    list(GET f 5 property)
    if(DEFINED "counter_${object}.${property}")
      list(REMOVE_AT f 2)
      list(INSERT f 2 "${counter_${object}.${property}}")
    endif()
  endif()
  string(REPLACE ";" "|" line "${f}")
  string(APPEND head "${line}\r\n")
endforeach()

file(WRITE "${OUTPUT}.new" "${head}${rp036}${rp036_other}${rp036_persons}${rp036_obs}${rp037}")
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
