# Links UEFI images and packs firmware volumes.

set(TOVU_FIRMWARE_DIR ${CMAKE_BINARY_DIR}/firmware)
set(TOVU_TOOLS_DIR ${CMAKE_SOURCE_DIR}/tools)
set(TOVU_IMAGE_LAYOUT ${CMAKE_SOURCE_DIR}/platform/runtime/Image.ld)
set(TOVU_STATIC_LIBRARIES -l:libfreetype.a -l:libpng16.a -l:libz.a -l:liblzma.a -l:libbearssl.a gcc)

file(MAKE_DIRECTORY ${TOVU_FIRMWARE_DIR})

# The run time defines the functions that the compiler would otherwise turn its loops into.
set_source_files_properties(platform/runtime/Memory.cpp platform/runtime/Strings.cpp platform/runtime/Maths.cpp
                            PROPERTIES COMPILE_OPTIONS -fno-builtin)

# tovu_image(<name> DRIVER|APPLICATION OUTPUT <file> [SOURCES <file>...] [LIBRARIES <library>...] [HII <package list>])
# A PE32+ image of the sources, the run time, platform/ and the named libraries. What nothing reaches is dropped.
function(tovu_image name)
  cmake_parse_arguments(ARG "DRIVER;APPLICATION" "OUTPUT;HII" "SOURCES;LIBRARIES" ${ARGN})
  tovu_flavours(libraries firmware runtime platform ${ARG_LIBRARIES})
  add_executable(${name}.elf EXCLUDE_FROM_ALL ${ARG_SOURCES})
  add_dependencies(${name}.elf generated_headers)
  set_target_properties(${name}.elf PROPERTIES LINKER_LANGUAGE CXX LINK_DEPENDS ${TOVU_IMAGE_LAYOUT})
  target_link_libraries(${name}.elf PRIVATE firmware_options ${libraries} ${TOVU_STATIC_LIBRARIES})
  target_link_options(${name}.elf PRIVATE -fuse-ld=bfd -nostdlib -static-pie -T${TOVU_IMAGE_LAYOUT}
                      LINKER:--gc-sections,--build-id=none,-z,text,-z,noexecstack,--no-warn-rwx-segments)

  if(ARG_DRIVER)
    set(format efi-bsdrv-x86_64)
  else()
    set(format efi-app-x86_64)
  endif()
  if(ARG_HII)
    set(attach COMMAND ${TOVU_PYTHON} ${TOVU_TOOLS_DIR}/attach_hii.py ${ARG_OUTPUT} ${ARG_HII} ${ARG_OUTPUT})
  endif()
  add_custom_command(OUTPUT ${ARG_OUTPUT}
    COMMAND ${CMAKE_OBJCOPY} --strip-all -j .text -j .rodata -j .rela.dyn -j .reloc -j .data -j .bss --target ${format}
            $<TARGET_FILE:${name}.elf> ${ARG_OUTPUT}
    ${attach}
    DEPENDS ${name}.elf ${ARG_HII} ${TOVU_TOOLS_DIR}/attach_hii.py
    VERBATIM)
endfunction()

# tovu_volume_file(<GUID> <file>): the volume gets a file of that name with the content as its raw section.
function(tovu_volume_file guid file)
  set_property(GLOBAL APPEND PROPERTY TOVU_VOLUME_ARGUMENTS --file ${guid} ${file})
  set_property(GLOBAL APPEND PROPERTY TOVU_VOLUME_FILES ${file})
endfunction()

# tovu_volume(<output> <driver image> <setup data> [MODEL <model>] [VERSION <four digits>])
# A volume of the driver, the firmware's identity and every file named so far.
function(tovu_volume output driver setup_data)
  cmake_parse_arguments(ARG "" "MODEL;VERSION" "" ${ARGN})
  if(NOT DEFINED ARG_MODEL)
    set(ARG_MODEL ${TOVU_BOARD_MODEL})
  endif()
  if(NOT DEFINED ARG_VERSION)
    set(ARG_VERSION ${TOVU_FIRMWARE_VERSION})
  endif()
  get_property(arguments GLOBAL PROPERTY TOVU_VOLUME_ARGUMENTS)
  get_property(files GLOBAL PROPERTY TOVU_VOLUME_FILES)
  add_custom_command(OUTPUT ${output}
    COMMAND ${TOVU_PYTHON} ${TOVU_TOOLS_DIR}/pack_volume.py --driver ${driver} --setup-data ${setup_data} ${arguments}
            --identity ${ARG_MODEL} ${ARG_VERSION} ${TOVU_FIRMWARE_DATE} --output ${output}
    DEPENDS ${TOVU_TOOLS_DIR}/pack_volume.py ${driver} ${setup_data} ${files}
    VERBATIM)
endfunction()

# tovu_embed(<Name> <file> <target>...): the targets get "embedded/<Name>.h", whose <Name>() gives the file's bytes.
function(tovu_embed name file)
  set(stem ${TOVU_GENERATED_DIR}/embedded/${name})
  configure_file(${CMAKE_SOURCE_DIR}/cmake/Embedded.h.in ${stem}.h @ONLY)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/Embedded.cpp.in ${stem}.cpp @ONLY)
  set_source_files_properties(${stem}.cpp PROPERTIES OBJECT_DEPENDS ${file})
  foreach(target ${ARGN})
    target_sources(${target} PRIVATE ${stem}.cpp)
  endforeach()
endfunction()
