# The point clouds load their sprite and the logo mask through the picture decoder. Until the
# core has one, the tests link a stand-in and skip what needs the real pictures.
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/src/image/Picture.cpp)
  target_sources(lumiroll_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/standin/PictureStandIn.cpp)
  target_compile_definitions(lumiroll_tests PRIVATE LUMIROLL_PICTURE_STAND_IN)
endif()
