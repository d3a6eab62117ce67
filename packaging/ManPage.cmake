# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a manual page with help2man from a program's --help, in Russian: help2man runs in the
# Russian locale so that it reads the help's Russian headings and writes its own in Russian. When
# the machine has no such locale it is compiled into the build folder (LOCALES) for this run only.
# The program answers --help without a display.
execute_process(COMMAND locale -a OUTPUT_VARIABLE locales)
if(NOT locales MATCHES "ru_RU\\.(utf8|UTF-8)")
  if(NOT EXISTS ${LOCALES}/ru_RU.UTF-8)
    file(MAKE_DIRECTORY ${LOCALES})
    execute_process(COMMAND localedef --no-archive -i ru_RU -f UTF-8 ${LOCALES}/ru_RU.UTF-8
      RESULT_VARIABLE result ERROR_VARIABLE errors)
    if(NOT result EQUAL 0)
      message(FATAL_ERROR "The Russian locale could not be compiled for the manual page:\n${errors}")
    endif()
  endif()
  set(ENV{LOCPATH} ${LOCALES})
endif()
set(ENV{QT_QPA_PLATFORM} offscreen)
# In a sanitized build Qt's memory kept until exit is no fault of the program's.
if(NOT DEFINED ENV{ASAN_OPTIONS})
  set(ENV{ASAN_OPTIONS} detect_leaks=0)
endif()
execute_process(
  COMMAND ${HELP2MAN} --locale=ru_RU.UTF-8 --no-info --section=1 --version-string=${VERSION}
    --include=${INCLUDE} --output=${OUTPUT}.new ${PROGRAM}
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}:\n${errors}")
endif()
# Lines set flush left, not justified: the help's examples hold long words that justified lines
# cannot take.
file(READ ${OUTPUT}.new page)
string(REGEX REPLACE "(\n\\.TH [^\n]*\n)" "\\1.ad l\n" page "${page}")
file(WRITE ${OUTPUT} "${page}")
file(REMOVE ${OUTPUT}.new)
