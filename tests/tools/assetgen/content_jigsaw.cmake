# The jigsaw content: the fitted layout itself (compiled in from the generator) and the pack's
# masks, outlines, pictures, thumbnails and picture names.
tp_add_test(NAME content_jigsaw_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/content_jigsaw_test.cpp
          ${PROJECT_SOURCE_DIR}/tools/assetgen/content/jigsaw_layout.cpp
  LIBS tp_pack_files)
target_include_directories(content_jigsaw_test PRIVATE ${PROJECT_SOURCE_DIR}/tools/assetgen/content)
add_dependencies(content_jigsaw_test assets)
