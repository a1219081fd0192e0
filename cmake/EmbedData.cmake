# Compiles every file under data/ into the program: a generated source holds each file as a byte
# array, and zunda::data::find("relative/path") returns its contents (see src/core/embedded.h).
add_executable(zunda_embed "${PROJECT_SOURCE_DIR}/cmake/embed.cpp")

function(zunda_embed_data target data_dir)
  file(GLOB_RECURSE _files CONFIGURE_DEPENDS RELATIVE "${data_dir}" "${data_dir}/*")
  list(FILTER _files EXCLUDE REGEX "(^|/)README\\.md$")
  list(SORT _files)
  set(_out "${CMAKE_CURRENT_BINARY_DIR}/embedded_data.cpp")
  set(_abs)
  foreach(f IN LISTS _files)
    list(APPEND _abs "${data_dir}/${f}")
  endforeach()
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND zunda_embed "${_out}" "${data_dir}" ${_files}
    DEPENDS zunda_embed ${_abs}
    COMMENT "Embedding data files"
    VERBATIM)
  target_sources(${target} PRIVATE "${_out}")
endfunction()
