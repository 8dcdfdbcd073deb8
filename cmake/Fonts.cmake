# The fonts of the graphical setup, cut from Debian's. The GUIDs are those of gui/port/FontFiles.h.

set(TOVU_FONT_DIR ${TOVU_RESOURCE_DIR}/fonts)

# tovu_font(<name> <font under /usr/share/fonts/truetype> [<file whose characters it must hold>...])
function(tovu_font name font)
  set(tool ${CMAKE_SOURCE_DIR}/tools/subset_font.py)
  add_custom_command(OUTPUT ${TOVU_FONT_DIR}/${name}.ttf
    COMMAND ${TOVU_PYTHON} ${tool} /usr/share/fonts/truetype/${font} ${TOVU_FONT_DIR}/${name}.ttf ${ARGN}
    DEPENDS ${tool} ${ARGN} VERBATIM)
endfunction()

# Only the regular face holds Chinese, Japanese and Korean; the others fall back on it. The string packer itself is
# among the texts because it holds the languages' own names.
file(GLOB shown_texts CONFIGURE_DEPENDS resources/strings/*.strings board/strings/*.strings tools/pack_strings.py)
tovu_font(Regular wqy/wqy-microhei.ttc ${shown_texts})
tovu_font(Bold open-sans/OpenSans-Semibold.ttf)
tovu_font(Light open-sans/OpenSans-Light.ttf)
tovu_font(BuiltIn wqy/wqy-microhei.ttc)

tovu_volume_file(10131007-9EDD-469F-A07A-6D875C1FF85F ${TOVU_FONT_DIR}/Regular.ttf)
tovu_volume_file(5C617E2E-B148-41C2-A6BA-886BC6A09420 ${TOVU_FONT_DIR}/Bold.ttf)
tovu_volume_file(F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1 ${TOVU_FONT_DIR}/Light.ttf)
tovu_embed(BuiltInFont ${TOVU_FONT_DIR}/BuiltIn.ttf gui_firmware gui_host)
tovu_embed(KeyFont ${TOVU_FONT_DIR}/Bold.ttf board_firmware board_host)
