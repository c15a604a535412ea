# How the project's libraries and test programs are declared, once.

option(VQ_UNITY_BUILD "Compile the libraries and the tests in batches" ON)

# Compiles a target's sources in batches: the standard headers and the
# templates they share are then compiled once per batch rather than once per
# file. A file's batch is chosen by a hash of its path, so that adding a file
# leaves the other batches as they were (only crossing a power of two in the
# number of batches deals them anew). Two files of one batch must not define
# one file-local name twice: give such names a file-specific spelling, or set
# SKIP_UNITY_BUILD_INCLUSION on the file.
function(vq_unity_batches target prefix root batch_size)
  if(NOT VQ_UNITY_BUILD)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  list(LENGTH sources count)
  math(EXPR wanted "(${count} + ${batch_size} - 1) / ${batch_size}")
  set(groups ${VQ_LEAST_BATCHES})
  while(groups LESS wanted)
    math(EXPR groups "${groups} * 2")
  endwhile()
  foreach(src IN LISTS sources)
    if(NOT IS_ABSOLUTE "${src}")
      set(src "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
    endif()
    file(RELATIVE_PATH rel ${root} ${src})
    string(MD5 digest "${rel}")
    string(SUBSTRING "${digest}" 0 7 digest)
    math(EXPR group "0x${digest} % ${groups}")
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${prefix}_${group}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# A static library made of every .cpp file under the calling folder, seen by
# its users as "<folder name>/…" from src/.
function(vq_library target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  get_filename_component(prefix ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  vq_unity_batches(${target} ${prefix} ${CMAKE_CURRENT_SOURCE_DIR} ${VQ_CORE_BATCH_SIZE})
endfunction()
