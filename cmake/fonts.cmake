# Finds the system's fonts and writes their paths into the header <font_files.h>.

set(font_header "#pragma once\n")

function(find_font name file package)
  find_file(HARBORFOLD_FONT_${name} ${file}
    PATHS /usr/share/fonts /usr/local/share/fonts
    PATH_SUFFIXES truetype/quicksand truetype/noto opentype/noto quicksand noto noto-cjk
    NO_DEFAULT_PATH)
  if(NOT HARBORFOLD_FONT_${name})
    message(FATAL_ERROR "The font ${file} is missing. Install the package ${package}, "
                        "or name the file with -DHARBORFOLD_FONT_${name}=...")
  endif()
  set(font_header "${font_header}#define FONT_FILE_${name} \"${HARBORFOLD_FONT_${name}}\"\n" PARENT_SCOPE)
endfunction()

find_font(DISPLAY Quicksand-Bold.ttf fonts-quicksand)
find_font(SANS NotoSans-Bold.ttf fonts-noto-core)
find_font(THAI NotoSansThai-Bold.ttf fonts-noto-core)
find_font(ARABIC NotoSansArabic-Bold.ttf fonts-noto-core)
find_font(SYMBOLS NotoSansSymbols-Bold.ttf fonts-noto-core)
find_font(PICTOGRAPHS NotoSansSymbols2-Regular.ttf fonts-noto-core)
find_font(CJK NotoSansCJK-Bold.ttc fonts-noto-cjk)

file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/generated/font_files.h CONTENT "${font_header}")
target_include_directories(engine_libraries INTERFACE ${PROJECT_BINARY_DIR}/generated)
