# Installation and packages (cmake/Install.cmake). install.files installs the Linux build into a
# scratch prefix and checks what lands there. The tests labelled `package` make the packages
# with cpack and try them as a user would: the .deb installed into a minimal Debian 12 root (a
# few minutes the first time, while that root is made and cached), the Windows zip under Wine.
set(LUMIROLL_PACKAGE_TESTS ${CMAKE_CURRENT_SOURCE_DIR}/package)
if(TARGET lumiroll AND TARGET lumiroll-capture AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_test(NAME install.files COMMAND bash ${LUMIROLL_PACKAGE_TESTS}/installed_files.sh ${PROJECT_BINARY_DIR})
  set_tests_properties(install.files PROPERTIES LABELS install TIMEOUT 120)
  add_test(NAME package.deb
           COMMAND bash ${LUMIROLL_PACKAGE_TESTS}/deb.sh ${PROJECT_BINARY_DIR} $<TARGET_FILE:lumiroll-capture>
                   ${PROJECT_VERSION} ${CMAKE_CURRENT_BINARY_DIR}/package-shots)
  set_tests_properties(package.deb PROPERTIES LABELS package TIMEOUT 1200 SKIP_RETURN_CODE 77 RESOURCE_LOCK x11)
elseif(LUMIROLL_PLATFORM STREQUAL "win32")
  add_test(NAME package.zip COMMAND bash ${LUMIROLL_PACKAGE_TESTS}/zip.sh ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
  set_tests_properties(package.zip PROPERTIES LABELS package TIMEOUT 300)
endif()
