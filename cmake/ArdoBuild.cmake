# Shared build rules: compiler cache, warnings, sanitizers, and helpers that
# give every library, test executable and fuzz target the same shape.

find_program(ARDO_CCACHE ccache)
if(ARDO_CCACHE)
  # Without these the compiler cache passes over every unit that includes a
  # precompiled header (the desktop models').
  set(ardo_launcher "${CMAKE_COMMAND}" -E env
                    "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" "${ARDO_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${ardo_launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ardo_launcher})
endif()

# Most folders are many small sources over the same heavy headers (the
# standard library, gtest, Poco): compiling them in batches parses those once
# per batch instead of once per file. Names at file scope (anonymous
# namespaces included) must therefore be unique within a folder. A source
# with its own compile options or definitions stays on its own.
# -DCMAKE_UNITY_BUILD=OFF builds file by file (to find a missing include).
if(NOT DEFINED CMAKE_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
endif()
if(NOT DEFINED CMAKE_UNITY_BUILD_BATCH_SIZE)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 16)
endif()

# The LLVM linker links our test executables several times faster than the
# default one; the build uses the default where it is missing.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" ARDO_HAVE_LLD)
if(ARDO_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# Compiler flags every target shares; ardo_options adds the source root as
# include folder (the protocol layers see only their own and lower layers).
add_library(ardo_flags INTERFACE)
target_compile_options(ardo_flags INTERFACE -Wall -Wextra)
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ takes every source of a batch for a header and warns when a test
  # fixture in an anonymous namespace is the base of a test class.
  target_compile_options(ardo_flags INTERFACE -Wno-subobject-linkage)
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # g++ has sized deallocation on by default (the entity slot pool uses it).
  # Each action handler overrides the process() of the actions it acts on
  # and leaves the rest to their bases on purpose, which clang's -Wall calls
  # hiding.
  target_compile_options(ardo_flags INTERFACE -fsized-deallocation -Wno-overloaded-virtual)
endif()
add_library(ardo_options INTERFACE)
target_link_libraries(ardo_options INTERFACE ardo_flags)
target_include_directories(ardo_options INTERFACE "${PROJECT_SOURCE_DIR}")

if(ARDO_SANITIZE)
  # Test bodies (ARDO_TEST_BODIES, see ardo_test_bodies) of an address and
  # undefined-behaviour build are checked for addresses alone: the undefined
  # behaviour checks of their long runs of assertions cost a fifth of their
  # compile time and guard only the tests' own arithmetic, while every
  # access they make, and all of the code under test, stays checked.
  set(ardo_sanitize_bodies "${ARDO_SANITIZE}")
  if(ARDO_SANITIZE MATCHES "address" AND ARDO_SANITIZE MATCHES "undefined")
    set(ardo_sanitize_bodies address)
  endif()
  string(REPLACE "," "$<COMMA>" ardo_sanitize_code "${ARDO_SANITIZE}")
  string(REPLACE "," "$<COMMA>" ardo_sanitize_bodies "${ardo_sanitize_bodies}")
  target_compile_options(
    ardo_flags INTERFACE
    "-fsanitize=$<IF:$<BOOL:$<TARGET_PROPERTY:ARDO_TEST_BODIES>>,${ardo_sanitize_bodies},${ardo_sanitize_code}>"
    -fno-omit-frame-pointer -fno-sanitize-recover=all)
  target_link_options(ardo_flags INTERFACE -fsanitize=${ARDO_SANITIZE})
  # Tests that cannot run under a sanitizer's runtime skip on these; g++ and
  # clang name their own sanitizer macros differently.
  if(ARDO_SANITIZE MATCHES "address")
    target_compile_definitions(ardo_flags INTERFACE ARDO_SANITIZE_ADDRESS=1)
  endif()
  if(ARDO_SANITIZE MATCHES "thread")
    target_compile_definitions(ardo_flags INTERFACE ARDO_SANITIZE_THREAD=1)
  endif()
  if(ARDO_SANITIZE MATCHES "undefined" AND ARDO_SANITIZE MATCHES "address")
    # AddressSanitizer already stops at a null dereference and checks an
    # object's bounds; our readers take bytes one at a time or through
    # unaligned loads, and the fuzz build keeps the alignment check on them.
    # The three checks cost a third of this build's compile time.
    target_compile_options(ardo_flags INTERFACE -fno-sanitize=null,alignment,object-size)
  endif()
  if(ARDO_SANITIZE MATCHES "address" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Checks through calls instead of inline code: the same findings, a
    # seventh less compile time, slower only at run time.
    target_compile_options(ardo_flags INTERFACE --param=asan-instrumentation-with-call-threshold=0)
    # The instrumented code hides from g++ that an empty std::optional of a
    # class with virtual functions is empty; the release build keeps the check.
    target_compile_options(ardo_flags INTERFACE -Wno-maybe-uninitialized)
  endif()
  if(ARDO_SANITIZE MATCHES "thread" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # Asio's headers use a thread fence that g++ reports under TSan.
    target_compile_options(ardo_flags INTERFACE -Wno-tsan)
  endif()
endif()

if(ARDO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ARDO_FUZZ needs clang (CC=clang CXX=clang++)")
  endif()
  target_compile_options(ardo_flags INTERFACE -fsanitize=fuzzer-no-link,address,undefined
                                              -fno-omit-frame-pointer)
  target_link_options(ardo_flags INTERFACE -fsanitize=address,undefined)
  add_custom_target(fuzzers)
endif()

if(ARDO_BUILD_TESTS AND NOT ARDO_FUZZ)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()

# ardo_exclude_folders(list_var dir...): drops from the list every path below
# one of the folders (relative to the current source folder). Paths and
# folders are compared in their normal form: a glob below "." yields
# "<folder>/./x.cpp", which a plain prefix of "<folder>/x" would miss, and the
# folder's sources would then build a second time in the library that
# excludes it.
function(ardo_exclude_folders list_var)
  set(paths)
  foreach(path ${${list_var}})
    get_filename_component(path "${path}" ABSOLUTE)
    list(APPEND paths "${path}")
  endforeach()
  foreach(excluded ${ARGN})
    get_filename_component(excluded "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}" ABSOLUTE)
    list(FILTER paths EXCLUDE REGEX "^${excluded}/")
  endforeach()
  set(${list_var} ${paths} PARENT_SCOPE)
endfunction()

# ardo_add_library(name DIRS dir... [EXCLUDE dir...] LIBS lib...)
# A static library of every .cpp below the given folders, tests, fuzz
# drivers and the EXCLUDE folders (libraries of their own) excepted, so new
# sources join without editing the build.
function(ardo_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(FILTER found EXCLUDE REGEX "/(tests|fuzz)/")
    ardo_exclude_folders(found ${ARG_EXCLUDE})
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    message(STATUS "${name}: no sources yet")
    return()
  endif()
  # A lower library with no sources yet is left out rather than linked by name.
  set(libs)
  foreach(lib ${ARG_LIBS})
    if(NOT lib MATCHES "^ardo_" OR TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ardo_options ${libs})
endfunction()

# ardo_add_layer(name DIR dir [PUBLIC lib...] [PRIVATE lib...])
# A static library of one folder (tests and fuzz drivers excepted) whose
# sources and users see only the headers of that folder and of the layers it
# links: the folder is exposed through a link below the build tree, not
# through the source root, so an include of a higher layer fails to compile.
function(ardo_add_layer name)
  cmake_parse_arguments(ARG "" "DIR" "PUBLIC;PRIVATE" ${ARGN})
  set(folder "${CMAKE_CURRENT_SOURCE_DIR}/${ARG_DIR}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp")
  list(FILTER sources EXCLUDE REGEX "/(tests|fuzz)/")
  file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${folder}")
  set(root "${PROJECT_BINARY_DIR}/layers/${name}")
  get_filename_component(parent "${root}/${relative}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${folder}" "${root}/${relative}" SYMBOLIC)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${root}")
  target_link_libraries(${name} PUBLIC ardo_flags ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
endfunction()

# ardo_test_bodies(target): a test executable's own sources are compiled at
# -O0. Test bodies are long runs of checks that take the optimizer most of
# their compile time; the code under test keeps its own level (-O2 in the
# release build, -Og in a sanitizer build, where the sanitizers see the same
# accesses). In the release build this takes a seventh off the tests'
# compile time, and the tests run as fast: their time goes into the code
# under test, Qt and the waits. In an address and undefined-behaviour build
# they are checked for addresses only (ARDO_TEST_BODIES).
function(ardo_test_bodies target)
  target_compile_options(${target} PRIVATE -O0)
  set_target_properties(${target} PROPERTIES ARDO_TEST_BODIES ON)
endfunction()

# ardo_add_tests(name DIRS dir... LIBS lib...)
# One GoogleTest executable from every tests/*.cpp below the given folders.
function(ardo_add_tests name)
  if(NOT ARDO_BUILD_TESTS OR ARDO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  set(sources)
  foreach(dir ${ARG_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(FILTER found INCLUDE REGEX "/tests/")
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  # The first library is the one under test; further ardo_ libraries (test
  # peers) join once they exist.
  list(GET ARG_LIBS 0 under_test)
  if(NOT TARGET ${under_test})
    return()
  endif()
  set(libs)
  foreach(lib ${ARG_LIBS})
    if(NOT lib MATCHES "^ardo_" OR TARGET ${lib})
      list(APPEND libs ${lib})
    endif()
  endforeach()
  set(ARG_LIBS ${libs})
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ardo_options ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  ardo_test_bodies(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
                       PROPERTIES LABELS "${name}" ENVIRONMENT "ARDO_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# ardo_add_fuzzer(name SOURCE file LIBS lib...)
# A libFuzzer target, built in the clang fuzz configuration. Its seed corpus
# is the folder <name>_corpus beside the source, when present. The other
# builds with tests build the same source with a replay main instead
# (<name>_replay) and run it as the test <name>.corpus: each file of the
# corpus once, so the seeds guard every release and sanitizer run too.
function(ardo_add_fuzzer name)
  cmake_parse_arguments(ARG "" "SOURCE" "LIBS" ${ARGN})
  get_filename_component(source "${ARG_SOURCE}" ABSOLUTE)
  get_filename_component(source_dir "${source}" DIRECTORY)
  set(corpus "${source_dir}/${name}_corpus")
  if(ARDO_FUZZ)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ardo_options ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/fuzz-bin")
    file(WRITE "${CMAKE_BINARY_DIR}/fuzz-bin/${name}.corpus" "${corpus}\n")
    add_dependencies(fuzzers ${name})
    return()
  endif()
  if(NOT ARDO_BUILD_TESTS OR NOT IS_DIRECTORY "${corpus}")
    return()
  endif()
  add_executable(${name}_replay ${source} "${PROJECT_SOURCE_DIR}/testing/fuzz-replay/corpus_replay_main.cpp")
  target_link_libraries(${name}_replay PRIVATE ardo_options ${ARG_LIBS})
  target_compile_definitions(${name}_replay PRIVATE ARDO_CORPUS_DIR="${corpus}")
  # Two unrelated sources: a batch of them would only mix their names.
  set_target_properties(${name}_replay PROPERTIES UNITY_BUILD OFF)
  ardo_test_bodies(${name}_replay)
  add_test(NAME ${name}.corpus COMMAND ${name}_replay)
  set_tests_properties(${name}.corpus PROPERTIES LABELS ${name}_replay)
endfunction()

# ardo_check_thread_safety(target source...)
# The given sources of the target, whose shared tables carry lock
# annotations (common/thread_annotations.h), compiled once more in the clang
# build (the fuzz build) with -Wthread-safety as an error: a guarded member
# touched without its lock fails that build. A syntax-only pass with the
# target's usage requirements, so it costs seconds, and only there.
function(ardo_check_thread_safety target)
  if(NOT ARDO_FUZZ OR NOT TARGET ${target})
    return()
  endif()
  set(check thread_safety_${target})
  add_library(${check} OBJECT ${ARGN})
  target_link_libraries(${check} PRIVATE ${target})
  target_compile_options(${check} PRIVATE -fsyntax-only -Wthread-safety -Werror=thread-safety)
  set_target_properties(${check} PROPERTIES UNITY_BUILD OFF)
  add_dependencies(fuzzers ${check})
endfunction()

# ardo_use_websocketpp(target source)
# websocketpp 0.8.2 does not build as C++20 (and breaks with
# BOOST_ASIO_NO_DEPRECATED): the one source of an endpoint that includes it
# builds as C++17, over Boost.Asio and OpenSSL.
function(ardo_use_websocketpp target source)
  find_package(Boost 1.74 REQUIRED COMPONENTS system)
  find_package(OpenSSL REQUIRED)
  find_package(Threads REQUIRED)
  set_source_files_properties(${source} PROPERTIES COMPILE_OPTIONS "-std=c++17")
  target_link_libraries(${target} PUBLIC Boost::system OpenSSL::SSL Threads::Threads)
endfunction()
