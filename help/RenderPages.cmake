# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the renderer of the pictures of the pages. A failure is reported and the build goes on:
# the help then says that a picture was not rendered, and the help's test fails.
file(REMOVE_RECURSE ${FOLDER})
execute_process(COMMAND ${TOOL} ${DATABASE} ${FOLDER}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(WARNING "The pictures of the pages for the help were not rendered (${result}):\n${output}${errors}")
endif()
file(TOUCH ${STAMP})
