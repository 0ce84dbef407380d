# The matching, cut-out, alphabet and spot-the-difference content of the pack, and "Data.plist".
tp_add_test(NAME content_other_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/content_other_support.cpp
          ${CMAKE_CURRENT_LIST_DIR}/content_cutout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/content_differences_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/content_pictures_test.cpp
  LIBS tp_pack_files)
add_dependencies(content_other_test assets)
