# Pictures. Each SVG file of resources/artwork/<Group>/ is rendered at its own size and named in "artwork/<Group>.h":
#
#   FanIcon.1837.svg        PNG number 1837 of the board's picture provider   PICTURE_FAN_ICON
#   Backdrop.<GUID>.svg     PNG in the firmware-volume file of that name      PICTURE_FILE_BACKDROP
#   Logo.<GUID>.bmp.svg     the same as BMP, or with .jpg.svg as JPEG         PICTURE_FILE_LOGO
#
# Files whose name starts with '_' are not rendered; the others of the group may <use> what they define. rsvg-convert
# does not follow references inside such a file, and draws nothing for an element with a filter it lacks (feDropShadow).

set(artwork_packer ${CMAKE_SOURCE_DIR}/tools/pack_artwork.py)
set(packaged_pictures)

# Renders the group, and appends its numbered pictures to packaged_pictures.
function(tovu_artwork_group folder)
  cmake_path(GET folder FILENAME group)
  file(GLOB sources CONFIGURE_DEPENDS RELATIVE ${folder} ${folder}/[A-Z]*.svg)
  file(GLOB shared CONFIGURE_DEPENDS ${folder}/_*.svg)
  set(header "// Generated from resources/artwork/${group}.\n#pragma once\n\n#include \"platform/uefi/Base.h\"\n\n")
  foreach(source ${sources})
    if(NOT source MATCHES "^([A-Za-z0-9]+)\\.([1-9][0-9]*|[0-9A-F]+-[-0-9A-F]+)(\\.bmp|\\.jpg)?\\.svg$")
      message(FATAL_ERROR "${folder}/${source}: expected <Name>.<id or GUID>[.bmp|.jpg].svg")
    endif()
    set(name ${CMAKE_MATCH_1})
    set(id ${CMAKE_MATCH_2})
    set(suffix ${CMAKE_MATCH_3})
    if(NOT suffix)
      set(suffix .png)
    endif()
    set(picture ${TOVU_RESOURCE_DIR}/artwork/${group}/${name}.${id}${suffix})
    add_custom_command(OUTPUT ${picture} COMMAND ${TOVU_PYTHON} ${artwork_packer} render ${picture} ${folder}/${source}
                       DEPENDS ${artwork_packer} ${folder}/${source} ${shared} VERBATIM)

    string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" constant ${name})
    string(TOUPPER ${constant} constant)
    if(id MATCHES "-")
      tovu_volume_file(${id} ${picture})
      string(APPEND header "inline constexpr EFI_GUID PICTURE_FILE_${constant} = \"${id}\"_guid;\n")
    else()
      list(APPEND packaged_pictures ${picture})
      string(APPEND header "inline constexpr UINT16 PICTURE_${constant} = ${id};\n")
    endif()
  endforeach()
  file(CONFIGURE OUTPUT ${TOVU_GENERATED_DIR}/artwork/${group}.h CONTENT "${header}")
  set(packaged_pictures ${packaged_pictures} PARENT_SCOPE)
endfunction()

file(GLOB artwork_groups CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/resources/artwork/*)
foreach(folder ${artwork_groups})
  tovu_artwork_group(${folder})
endforeach()

set(picture_package ${TOVU_RESOURCE_DIR}/Pictures.bin)
add_custom_command(OUTPUT ${picture_package}
  COMMAND ${TOVU_PYTHON} ${artwork_packer} pack ${picture_package} ${packaged_pictures}
  DEPENDS ${artwork_packer} ${packaged_pictures} VERBATIM)
tovu_embed(SetupPictures ${picture_package} board_firmware board_host)
