# The jigsaw content: the fitted layout itself (compiled in from the generator) and the pack's
# masks, outlines, pictures, thumbnails and picture names.
tp_add_test(NAME content_jigsaw_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/content_jigsaw_test.cpp
          ${PROJECT_SOURCE_DIR}/tools/assetgen/content/jigsaw_layout.cpp
  LIBS tp_pack_files assetgen_jigsaw_tables)
target_include_directories(content_jigsaw_test PRIVATE ${PROJECT_SOURCE_DIR}/tools/assetgen/content)
add_dependencies(content_jigsaw_test assets)

# Not a test: composites a jigsaw from the pack, assembled and pulled apart, for a person to look
# at (content_jigsaw_preview PACK_DIR OUT_DIR [CHOICE [PICTURE]]).
add_executable(content_jigsaw_preview ${CMAKE_CURRENT_LIST_DIR}/content_jigsaw_preview.cpp
                                      ${PROJECT_SOURCE_DIR}/tools/assetgen/content/jigsaw_layout.cpp)
target_include_directories(content_jigsaw_preview PRIVATE ${PROJECT_SOURCE_DIR}/tools/assetgen/content)
target_link_libraries(content_jigsaw_preview PRIVATE tp_pack_files assetgen_jigsaw_tables tp_options)
