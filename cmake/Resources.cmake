# Builds the file assets/<id>-<role>.<ext> of every id in src/platform/ResourceIds.h (read by
# cmake/ResourceIds.cmake) into the program as the resource <id>: each file becomes a generated
# byte array, and src/platform/embedded/ looks them up for findResource. Nothing is read at run
# time and no build path ends up in the binary. Windows builds carry the same files as real
# resources and supply findResource from their own layer instead.
if(LUMIROLL_PLATFORM STREQUAL "win32")
  return()
endif()

set(LUMIROLL_EMBED_DIR ${CMAKE_CURRENT_BINARY_DIR}/embedded)

set(LUMIROLL_EMBEDDED_SOURCES "")
set(LUMIROLL_EMBED_TABLE "")
foreach(id ${LUMIROLL_BUILT_RESOURCE_IDS})
  lumiroll_resource_asset(${id} asset)
  get_filename_component(name ${asset} NAME)
  set(output ${LUMIROLL_EMBED_DIR}/Resource${id}.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${asset} -DOUTPUT=${output} -DID=${id}
            -P ${CMAKE_CURRENT_LIST_DIR}/EmbedResource.cmake
    DEPENDS ${asset} ${CMAKE_CURRENT_LIST_DIR}/EmbedResource.cmake
    COMMENT "Embedding resource ${id} from assets/${name}"
    VERBATIM)
  list(APPEND LUMIROLL_EMBEDDED_SOURCES ${output})
  string(APPEND LUMIROLL_EMBED_TABLE "LUMIROLL_RESOURCE(${id})\n")
endforeach()

# The id list, one LUMIROLL_RESOURCE(id) line each, for the lookup to include.
file(CONFIGURE OUTPUT ${LUMIROLL_EMBED_DIR}/EmbeddedTable.inc CONTENT "${LUMIROLL_EMBED_TABLE}")

add_library(lumiroll_resources STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/embedded/EmbeddedResources.cpp ${LUMIROLL_EMBEDDED_SOURCES})
target_include_directories(lumiroll_resources PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src ${LUMIROLL_EMBED_DIR})
