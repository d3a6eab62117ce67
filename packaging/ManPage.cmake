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
execute_process(
  COMMAND ${HELP2MAN} --locale=ru_RU.UTF-8 --no-info --section=1 --version-string=${VERSION}
    --include=${INCLUDE} --output=${OUTPUT}.new ${PROGRAM}
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "help2man failed on ${PROGRAM}:\n${errors}")
endif()
file(RENAME ${OUTPUT}.new ${OUTPUT})
