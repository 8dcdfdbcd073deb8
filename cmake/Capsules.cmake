# Update capsules: the key that the board trusts, and build/firmware/Update.CAP, which holds the next version.
#
# The build signs with a development key that it makes for itself. A board that is given another public key refuses
# those capsules, and so fails the update tests: its own are signed with tools/pack_capsule.py.

set(TOVU_CAPSULE_PUBLIC_KEY "" CACHE FILEPATH "PEM file of the P-256 key that signs capsules; empty: the development key")

set(TOVU_DEVELOPMENT_KEY ${CMAKE_BINARY_DIR}/keys/Development.pem)
set(trusted_key ${CMAKE_BINARY_DIR}/keys/DevelopmentPublic.pem)
set(key_tool ${TOVU_PYTHON} ${TOVU_TOOLS_DIR}/capsule_key.py)
if(NOT EXISTS ${TOVU_DEVELOPMENT_KEY})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/keys)
  execute_process(COMMAND ${key_tool} generate ${TOVU_DEVELOPMENT_KEY} ${trusted_key} COMMAND_ERROR_IS_FATAL ANY)
endif()
if(TOVU_CAPSULE_PUBLIC_KEY)
  set(trusted_key ${TOVU_CAPSULE_PUBLIC_KEY})
endif()

set(key_bytes ${CMAKE_BINARY_DIR}/keys/Trusted.bin)
add_custom_command(OUTPUT ${key_bytes} COMMAND ${key_tool} export ${trusted_key} ${key_bytes} DEPENDS ${trusted_key}
                   VERBATIM)
tovu_embed(CapsuleKey ${key_bytes} board_firmware board_host)

# tovu_capsule(<output> <volume> <flash driver>)
function(tovu_capsule output volume flash_driver)
  add_custom_command(OUTPUT ${output}
    COMMAND ${TOVU_PYTHON} -B ${TOVU_TOOLS_DIR}/pack_capsule.py --volume ${volume} --flash-driver ${flash_driver}
            --key ${TOVU_DEVELOPMENT_KEY} --output ${output}
    DEPENDS ${TOVU_TOOLS_DIR}/pack_capsule.py ${volume} ${flash_driver} ${TOVU_DEVELOPMENT_KEY}
    VERBATIM)
endfunction()

tovu_image(FlashDriver DRIVER SOURCES board/images/FlashDriver.cpp LIBRARIES board
           OUTPUT ${TOVU_FIRMWARE_DIR}/FlashDriver.efi)

# The next version differs only in the volume's identity record. The leading 1 keeps the version's own zeros.
math(EXPR next_version "1${TOVU_FIRMWARE_VERSION} + 1")
string(SUBSTRING ${next_version} 1 4 next_version)
tovu_volume(${CMAKE_BINARY_DIR}/NextVersion.fv ${TOVU_FIRMWARE_DIR}/TovuSetup.efi ${TOVU_RESOURCE_DIR}/SetupData.bin
            VERSION ${next_version})
tovu_capsule(${TOVU_FIRMWARE_DIR}/Update.CAP ${CMAKE_BINARY_DIR}/NextVersion.fv ${TOVU_FIRMWARE_DIR}/FlashDriver.efi)
add_custom_target(capsule DEPENDS ${TOVU_FIRMWARE_DIR}/Update.CAP)
add_dependencies(capsule volume)
add_dependencies(firmware capsule)
