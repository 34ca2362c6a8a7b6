# The resource ids, read from src/platform/ResourceIds.h, the one list of them, whose lines
# read "constexpr int32_t <name>Resource = <id>;". Sets
#   LUMIROLL_RESOURCE_IDS      every id, in the header's order
#   LUMIROLL_RESOURCE_<name>   the id of each (LUMIROLL_RESOURCE_endPicture, ...)
#   LUMIROLL_ICON_ID           the id of the icon, which Windows also carries as an icon group
#   LUMIROLL_BUILT_RESOURCE_IDS  the ids that have their asset, which the programs carry
# and defines lumiroll_resource_asset(<id> <variable>): the file assets/<id>-<role>.<ext>, or
# empty when there is none yet.
set(LUMIROLL_RESOURCE_IDS_HEADER ${CMAKE_CURRENT_LIST_DIR}/../src/platform/ResourceIds.h)
set(LUMIROLL_ASSET_DIR ${CMAKE_CURRENT_LIST_DIR}/../assets)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LUMIROLL_RESOURCE_IDS_HEADER})

file(STRINGS ${LUMIROLL_RESOURCE_IDS_HEADER} lumiroll_id_lines REGEX "^constexpr int32_t [A-Za-z]+Resource = ")
set(LUMIROLL_RESOURCE_IDS "")
set(LUMIROLL_ICON_ID "")
foreach(item ${lumiroll_id_lines})
  if(NOT item MATCHES "^constexpr int32_t ([A-Za-z]+)Resource = ([0-9]+);")
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  set(id ${CMAKE_MATCH_2})
  if(id IN_LIST LUMIROLL_RESOURCE_IDS)
    message(FATAL_ERROR "ResourceIds.h gives id ${id} twice; ${name}Resource is one of them")
  endif()
  list(APPEND LUMIROLL_RESOURCE_IDS ${id})
  set(LUMIROLL_RESOURCE_${name} ${id})
  if(name STREQUAL "icon")
    set(LUMIROLL_ICON_ID ${id})
  endif()
endforeach()
if(NOT LUMIROLL_RESOURCE_IDS OR NOT LUMIROLL_ICON_ID)
  message(FATAL_ERROR "No resource ids (or no iconResource) found in ${LUMIROLL_RESOURCE_IDS_HEADER}")
endif()

function(lumiroll_resource_asset id variable)
  file(GLOB candidates CONFIGURE_DEPENDS ${LUMIROLL_ASSET_DIR}/*)
  set(asset "")
  foreach(candidate ${candidates})
    get_filename_component(name ${candidate} NAME)
    if(name MATCHES "^0*${id}-[A-Za-z0-9_]+\\.[A-Za-z0-9.]+$")
      if(asset)
        message(FATAL_ERROR "Two assets carry resource id ${id}; ${name} is one of them")
      endif()
      get_filename_component(asset ${candidate} REALPATH)
    endif()
  endforeach()
  set(${variable} "${asset}" PARENT_SCOPE)
endfunction()

# An asset whose id the header does not list is built into nothing: say so.
file(GLOB lumiroll_assets CONFIGURE_DEPENDS ${LUMIROLL_ASSET_DIR}/*)
foreach(asset ${lumiroll_assets})
  get_filename_component(name ${asset} NAME)
  if(name MATCHES "^([0-9]+)-")
    math(EXPR id "${CMAKE_MATCH_1}")  # drops leading zeros
    if(NOT id IN_LIST LUMIROLL_RESOURCE_IDS)
      message(WARNING "assets/${name}: resource id ${id} is not in src/platform/ResourceIds.h; left out")
    endif()
  endif()
endforeach()

# The ids with an asset; one without is said and left out of the build.
set(LUMIROLL_BUILT_RESOURCE_IDS "")
foreach(id ${LUMIROLL_RESOURCE_IDS})
  lumiroll_resource_asset(${id} asset)
  if(asset)
    list(APPEND LUMIROLL_BUILT_RESOURCE_IDS ${id})
  else()
    message(STATUS "Resource ${id}: no assets/${id}-<role>.<ext> yet, left out")
  endif()
endforeach()
