# Build settings: cache variables that the code sees as macros of "BuildSettings.h".

set(TOVU_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(settings_header "// Generated from cmake/Settings.cmake.\n#pragma once\n")

# tovu_setting(<name> TEXT|NUMBER <default> <help>)
function(tovu_setting name kind default help)
  set(${name} "${default}" CACHE STRING "${help}")
  set(value "${${name}}")
  if(kind STREQUAL TEXT)
    set(value "\"${value}\"")
  endif()
  set(settings_header "${settings_header}#define ${name} ${value}\n" PARENT_SCOPE)
endfunction()

tovu_setting(TOVU_BOARD_MODEL TEXT "SARVO T810Q-V" "The board's model; a capsule must name the same")
tovu_setting(TOVU_FIRMWARE_VERSION TEXT "1607" "Firmware version, four digits")
tovu_setting(TOVU_FIRMWARE_DATE TEXT "06/17/2019" "Firmware date, as MM/DD/YYYY")
tovu_setting(TOVU_PASSWORD_CONSTANT NUMBER 0x6D2B "16-bit value mixed into stored passwords; changing it invalidates them")
string(REPEAT 0 64 no_digest)
tovu_setting(TOVU_KNOWN_CERTIFICATE_1 TEXT ${no_digest} "SHA-256, in hexadecimal, of a secure-boot certificate that setup points out")
tovu_setting(TOVU_KNOWN_CERTIFICATE_2 TEXT ${no_digest} "The same of a second certificate")
tovu_setting(TOVU_UPDATE_SERVER TEXT "update.example.com" "Host name of the primary update server")
tovu_setting(TOVU_ALTERNATIVE_UPDATE_SERVER TEXT "update.example.net" "Host name of the alternative update server")
tovu_setting(TOVU_PUBLIC_RESOLVER TEXT "192.0.2.53" "DNS server for DHCP links, and the fallback of the others")

file(CONFIGURE OUTPUT ${TOVU_GENERATED_DIR}/BuildSettings.h CONTENT "${settings_header}")
