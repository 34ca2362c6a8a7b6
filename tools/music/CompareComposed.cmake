# cmake -DCOMPOSE=tool -DASSET=committed.it -DOUTPUT=scratch.it -P CompareComposed.cmake
execute_process(COMMAND ${COMPOSE} ${OUTPUT} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lumiroll-compose failed (${result})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUTPUT} ${ASSET} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "The composed module differs from ${ASSET}: run scripts/compose-music")
endif()
