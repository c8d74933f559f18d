# Build rules of the Qt side: the framework's shared libraries, the desktop's
# static libraries and their offscreen test executables. Included by the root
# list only when a framework or desktop folder is built, so the gateway alone
# needs no Qt.

find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Qml Quick Test)
include(GenerateExportHeader)

find_package(Python3 REQUIRED COMPONENTS Interpreter)
# The objects the program sets on the views' QML contexts (all_qmllint).
set(ARDO_QML_CONTEXT_OBJECTS "${PROJECT_SOURCE_DIR}/desktop/qml/context_objects.txt")

# Every QML module's qmldir and type description lands in one tree,
# build/qml/<URI as folders>, where qmllint and qmlcachegen find the modules
# a view imports.
set(QT_QML_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/qml")

# ardo_add_qml_types(target URI uri [DEPENDENCIES uri...]): the target's
# classes marked QML_ELEMENT, QML_NAMED_ELEMENT, QML_UNCREATABLE, QML_SINGLETON
# or QML_ANONYMOUS make the QML module `uri` 1.0, whose type description lets
# qmllint and qmlcachegen check the views that import it; the dependencies
# (and Qt Quick's modules) describe the classes theirs derive from. The
# program registers the types itself, through the classes' macros
# (qmlRegisterTypesAndRevisions) in the order of its registration lists: the
# module's own registration unit, which would register them again in another
# order on the first import, is left out.
function(ardo_add_qml_types target)
  cmake_parse_arguments(ARG "" "URI" "DEPENDENCIES" ${ARGN})
  qt_add_qml_module(${target} URI ${ARG_URI} VERSION 1.0 NO_PLUGIN DEPENDENCIES QtQuick QtQml.Models
                    ${ARG_DEPENDENCIES})
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources EXCLUDE REGEX "_qmltyperegistrations\\.cpp$")
  set_target_properties(${target} PROPERTIES SOURCES "${sources}")
  add_dependencies(${target} ${target}_qmltyperegistration)
endfunction()

# ardo_add_qml_view_module(target URI uri): a library that is the QML module
# `uri` 1.0 of views alone (ardo_add_qml_views adds them); its type
# description holds no C++ type.
function(ardo_add_qml_view_module target)
  cmake_parse_arguments(ARG "" "URI" "" ${ARGN})
  add_library(${target} STATIC)
  qt_add_qml_module(${target} URI ${ARG_URI} VERSION 1.0 NO_PLUGIN NO_GENERATE_QMLTYPES)
  get_target_property(module_folder ${target} QT_QML_MODULE_OUTPUT_DIRECTORY)
  get_target_property(type_description ${target} QT_QML_MODULE_TYPEINFO)
  file(CONFIGURE OUTPUT "${module_folder}/${type_description}" CONTENT "import QtQuick.tooling 1.2\nModule {}\n")
  # Compiled views are byte arrays behind one large Qt header: one unit
  # parses it once (14 s for all the views, where batches of 16 took 60 s).
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  # Without qmlcachegen (the sanitizer builds) the library holds no code.
  set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# ardo_add_qml_views(target PREFIX prefix FILES file...): the QML and script
# files, and the other files beside them, join the target's QML module at
# "qrc:<prefix>/<file, or its QT_RESOURCE_ALIAS>", where the program loads
# them. qmllint checks each view (all_qmllint) and qmlcachegen compiles it to
# byte code; not to native code, so a test runs the same code as the program,
# which compiles its views itself (QML_DISABLE_DISK_CACHE). The sanitizer
# builds run the views from their text.
function(ardo_add_qml_views target)
  cmake_parse_arguments(ARG "" "PREFIX" "FILES" ${ARGN})
  set(qml_files ${ARG_FILES})
  list(FILTER qml_files INCLUDE REGEX "\\.(qml|js)$")
  set(other_files ${ARG_FILES})
  list(FILTER other_files EXCLUDE REGEX "\\.(qml|js)$")
  set(no_cachegen)
  if(ARDO_SANITIZE)
    set(no_cachegen NO_CACHEGEN)
  endif()
  qt_target_qml_sources(${target} PREFIX ${ARG_PREFIX} QML_FILES ${qml_files} RESOURCES ${other_files} ${no_cachegen})
  set_property(TARGET ${target} PROPERTY QT_QMLCACHEGEN_ARGUMENTS --only-bytecode)
  # all_qmllint also checks the names the views use that qmllint cannot place
  # (scripts/check_qml_names.py), in a run of its own over the same views.
  list(TRANSFORM qml_files PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")
  set(qrc_files "$<TARGET_PROPERTY:${target},_qt_generated_qrc_files>")
  add_custom_target(
    ${target}_qml_names
    COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/scripts/check_qml_names.py" "${ARDO_QML_CONTEXT_OBJECTS}"
            $<TARGET_FILE:Qt6::qmllint> -I "${QT_QML_OUTPUT_DIRECTORY}"
            "$<$<BOOL:${qrc_files}>:--resource;$<JOIN:${qrc_files},;--resource;>>" ${qml_files}
    COMMAND_EXPAND_LISTS VERBATIM
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}")
  if(TARGET all_qmltyperegistrations)
    add_dependencies(${target}_qml_names all_qmltyperegistrations)
  endif()
  add_dependencies(all_qmllint ${target}_qml_names)
endfunction()

# _ardo_qt_batches(target): in a sanitizer build the desktop's units are
# instrumented along with every inline Qt function they use, once per unity
# batch: batches of twice the usual size cost a ninth less compile time (the
# desktop's test programs on 2 cores), at about 2.4 GiB a compile job.
function(_ardo_qt_batches target)
  if(ARDO_SANITIZE AND CMAKE_UNITY_BUILD_BATCH_SIZE)
    math(EXPR size "${CMAKE_UNITY_BUILD_BATCH_SIZE} * 2")
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${size})
  endif()
endfunction()

# _ardo_qt_sources(out PRODUCT|TESTS dir...): every .cpp and .h below the
# folders (moc reads the headers); PRODUCT leaves out tests and fuzz drivers,
# TESTS keeps only what lies in a tests folder.
function(_ardo_qt_sources out kind)
  set(sources)
  foreach(dir ${ARGN})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
         "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    if(kind STREQUAL "TESTS")
      list(FILTER found INCLUDE REGEX "/tests/")
    else()
      list(FILTER found EXCLUDE REGEX "/(tests|fuzz)/")
    endif()
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# ardo_add_shared_library(name DIRS dir... [PUBLIC lib...] [PRIVATE lib...])
# One of the framework's shared libraries, named as delivered
# (lib<name>.so). Symbols are hidden unless marked with the library's export
# macro: "dravikclient-model" gets DRAVIKCLIENT_MODEL_EXPORT from the
# generated header "dravikclient_model_export.h". Templates that the program
# instantiates live in the headers, so program and library must share flags
# and declarations: both come from ardo_options.
function(ardo_add_shared_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;PUBLIC;PRIVATE" ${ARGN})
  _ardo_qt_sources(sources PRODUCT ${ARG_DIRS})
  if(NOT sources)
    message(STATUS "${name}: no sources yet")
    return()
  endif()
  string(REPLACE "-" "_" stem "${name}")
  string(TOUPPER "${stem}" base)
  add_library(${name} SHARED ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON CXX_VISIBILITY_PRESET hidden
                                           VISIBILITY_INLINES_HIDDEN ON
                                           LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
  generate_export_header(${name} BASE_NAME ${base}
                         EXPORT_FILE_NAME "${PROJECT_BINARY_DIR}/exports/${stem}_export.h")
  target_include_directories(${name} PUBLIC "${PROJECT_BINARY_DIR}/exports")
  target_link_libraries(${name} PUBLIC ardo_options ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
  _ardo_qt_batches(${name})
endfunction()

# ardo_add_qt_library(name DIRS dir... [EXCLUDE dir...] LIBS lib...)
# A static library of Qt code (the desktop's folders), moc run on its headers.
function(ardo_add_qt_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  _ardo_qt_sources(sources PRODUCT ${ARG_DIRS})
  ardo_exclude_folders(sources ${ARG_EXCLUDE})
  if(NOT sources)
    message(STATUS "${name}: no sources yet")
    return()
  endif()
  add_library(${name} STATIC ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PUBLIC ardo_options ${ARG_LIBS})
  _ardo_qt_batches(${name})
endfunction()

# ardo_add_qt_tests(name DIRS dir... LIBS lib...)
# One GoogleTest executable from every tests/*.cpp and tests/*.h below the
# folders, with a main that makes the one QGuiApplication of the process on
# the offscreen platform (testing/qt-test-main). QML files a test loads stay
# beside it and are found through ARDO_SOURCE_DIR.
function(ardo_add_qt_tests name)
  if(NOT ARDO_BUILD_TESTS OR ARDO_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DIRS;LIBS" ${ARGN})
  _ardo_qt_sources(sources TESTS ${ARG_DIRS})
  list(GET ARG_LIBS 0 under_test)
  if(NOT sources OR NOT TARGET ${under_test})
    return()
  endif()
  add_executable(${name} ${sources})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(${name} PRIVATE ardo_options ${ARG_LIBS} ardo_qt_test_main GTest::gtest
                                        GTest::gmock Qt6::Test)
  ardo_test_bodies(${name})
  _ardo_qt_batches(${name})
  gtest_discover_tests(
    ${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS "${name}" ENVIRONMENT "ARDO_SOURCE_DIR=${PROJECT_SOURCE_DIR};QT_QPA_PLATFORM=offscreen")
endfunction()
