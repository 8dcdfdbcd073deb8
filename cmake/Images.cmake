# The products in build/firmware: the driver, the volume that holds it, and the reference board that carries the volume.

tovu_image(TovuSetup DRIVER LIBRARIES ${TOVU_DRIVER_LIBRARIES} HII ${TOVU_RESOURCE_DIR}/Strings.hii
           OUTPUT ${TOVU_FIRMWARE_DIR}/TovuSetup.efi)
# The driver carries the text-mode page runner although nothing in it starts one.
target_link_options(TovuSetup.elf PRIVATE LINKER:--require-defined=CreateApplication)

file(GLOB string_sources CONFIGURE_DEPENDS resources/strings/*.strings board/strings/*.strings)
add_custom_command(OUTPUT ${TOVU_RESOURCE_DIR}/Glyphs.hii
  COMMAND ${TOVU_PYTHON} ${TOVU_TOOLS_DIR}/pack_glyphs.py --font /usr/share/unifont/unifont.hex
          --output ${TOVU_RESOURCE_DIR}/Glyphs.hii ${string_sources}
  DEPENDS ${TOVU_TOOLS_DIR}/pack_glyphs.py ${string_sources} Strings_package
  VERBATIM)
tovu_volume_file(8E2D47B9-0A61-4C3F-95D7-F41B6A38C20E ${TOVU_RESOURCE_DIR}/Glyphs.hii)

# A target of their own, so that the host's volume can have these files without waiting for the images.
get_property(volume_files GLOBAL PROPERTY TOVU_VOLUME_FILES)
add_custom_target(volume_files DEPENDS ${volume_files})
add_dependencies(volume_files setup_data)

tovu_volume(${TOVU_FIRMWARE_DIR}/TovuSetup.fv ${TOVU_FIRMWARE_DIR}/TovuSetup.efi ${TOVU_RESOURCE_DIR}/SetupData.bin)

tovu_embed(BoardStrings ${TOVU_RESOURCE_DIR}/BoardStrings.hii board_firmware board_host)
tovu_image(Board APPLICATION SOURCES board/images/Board.cpp LIBRARIES board OUTPUT ${TOVU_FIRMWARE_DIR}/Board.efi)
tovu_embed(CarriedVolume ${TOVU_FIRMWARE_DIR}/TovuSetup.fv Board.elf)
add_dependencies(Board.elf volume)
add_custom_target(volume DEPENDS ${TOVU_FIRMWARE_DIR}/TovuSetup.fv)
add_dependencies(volume volume_files)

tovu_image(Booted APPLICATION SOURCES board/images/Booted.cpp board/machine/Log.cpp
           OUTPUT ${TOVU_FIRMWARE_DIR}/Booted.efi)

add_custom_target(firmware ALL DEPENDS ${TOVU_FIRMWARE_DIR}/Board.efi ${TOVU_FIRMWARE_DIR}/Booted.efi)
