# Every source is compiled twice: as <name>_firmware for the UEFI images and as <name>_host, under the sanitizers,
# for the tests.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

# Debian's interpreter is the one that sees Debian's fontTools and Pillow.
set(TOVU_PYTHON /usr/bin/python3 CACHE FILEPATH "Python interpreter of the build tools and the virtual-machine tests")
set(TOVU_HOST_LINK_OPTIONS "" CACHE STRING "Extra linker options of the host test programs")
option(TOVU_FUZZ "Build the fuzz targets with libFuzzer, which needs clang" OFF)

add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fno-strict-aliasing -ffunction-sections
                    -fdata-sections)
include_directories(${CMAKE_SOURCE_DIR} ${TOVU_GENERATED_DIR})
include_directories(SYSTEM /usr/include/freetype2)

add_library(firmware_options INTERFACE)
target_compile_options(firmware_options INTERFACE
  -O2 -g1 -ffreestanding -fbuiltin -fno-math-errno -fno-exceptions -fno-rtti -fno-threadsafe-statics
  -fno-stack-protector -fno-asynchronous-unwind-tables -mno-red-zone -fpie -fvisibility=hidden)

set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
add_library(host_options INTERFACE)
target_compile_options(host_options INTERFACE -g1 -fno-omit-frame-pointer -fno-rtti -fno-pie ${sanitizers}
                                              -fno-sanitize=vptr)
target_link_options(host_options INTERFACE -fuse-ld=mold -no-pie -Wl,--gc-sections ${sanitizers}
                                           ${TOVU_HOST_LINK_OPTIONS})
# FreeType's shared library does not export the modules that the graphics kit names.
set(TOVU_HOST_LIBRARIES -l:libfreetype.a brotlidec png z lzma bearssl)
target_link_libraries(host_options INTERFACE ${TOVU_HOST_LIBRARIES})

# Whatever generates a header makes this target depend on it.
add_custom_target(generated_headers)

# tovu_library(<name> [FIRMWARE_ONLY] FOLDERS <folder>... [EXCLUDE <folder>...])
function(tovu_library name)
  cmake_parse_arguments(ARG "FIRMWARE_ONLY" "" "FOLDERS;EXCLUDE" ${ARGN})
  list(TRANSFORM ARG_FOLDERS APPEND "/*.cpp")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_FOLDERS})
  foreach(folder ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
  endforeach()
  if(NOT sources)
    return()
  endif()

  add_library(${name}_firmware OBJECT ${sources})
  target_link_libraries(${name}_firmware PRIVATE firmware_options)
  add_dependencies(${name}_firmware generated_headers)
  if(NOT ARG_FIRMWARE_ONLY)
    add_library(${name}_host OBJECT ${sources})
    target_link_libraries(${name}_host PRIVATE host_options)
    target_compile_options(${name}_host PRIVATE -Og -fno-exceptions $<$<BOOL:${TOVU_FUZZ}>:-fsanitize=fuzzer-no-link>)
    add_dependencies(${name}_host generated_headers)
  endif()
endfunction()

# tovu_flavours(<result> firmware|host <name>...): the targets of the named libraries in one flavour.
function(tovu_flavours result flavour)
  set(targets)
  foreach(name ${ARGN})
    if(TARGET ${name}_${flavour})
      list(APPEND targets ${name}_${flavour})
    endif()
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()
