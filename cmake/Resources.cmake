# What the packers of tools/ make from resources/ and board/strings/.

set(TOVU_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)

# tovu_strings(<name> <source folder> <header folder> <package-list GUID> [<packer option>...])
# Packs <source folder>/*.strings into resources/<name>.hii and one header of ids for each file.
function(tovu_strings name source_folder header_folder guid)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${source_folder}/*.strings)
  list(TRANSFORM sources REPLACE "^.*/(.*)\\.strings$" "${TOVU_GENERATED_DIR}/${header_folder}/\\1.h"
       OUTPUT_VARIABLE headers)
  set(packer ${CMAKE_SOURCE_DIR}/tools/pack_strings.py)
  add_custom_command(OUTPUT ${TOVU_RESOURCE_DIR}/${name}.hii BYPRODUCTS ${headers}
    COMMAND ${TOVU_PYTHON} ${packer} --guid ${guid} --output ${TOVU_RESOURCE_DIR}/${name}.hii
            --headers ${TOVU_GENERATED_DIR}/${header_folder} ${ARGN} ${sources}
    DEPENDS ${packer} ${sources} VERBATIM)
  add_custom_target(${name}_package DEPENDS ${TOVU_RESOURCE_DIR}/${name}.hii)
  add_dependencies(generated_headers ${name}_package)
endfunction()

tovu_strings(Strings resources/strings strings 5D0C3E7A-41B6-4F29-9A83-6E1F27C4B0D5)
tovu_strings(BoardStrings board/strings board/strings A4E97B12-8C5D-4630-B7F1-30D9C2685E4F --namespace Board)

add_executable(PackSetupData tools/PackSetupData.cpp)
add_dependencies(PackSetupData generated_headers)
add_custom_command(OUTPUT ${TOVU_RESOURCE_DIR}/SetupData.bin COMMAND PackSetupData ${TOVU_RESOURCE_DIR}/SetupData.bin
                   DEPENDS PackSetupData VERBATIM)
add_custom_target(setup_data DEPENDS ${TOVU_RESOURCE_DIR}/SetupData.bin)
