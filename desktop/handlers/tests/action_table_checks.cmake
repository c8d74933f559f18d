# Run by CTest in script mode: -DGENERATOR=<ArdoActionTable.cmake> -DWORK=<dir>.
# Each faulty table must stop the expansion with its message; a sound one
# expands into the values, methods, lists and flag rows it describes.
cmake_minimum_required(VERSION 3.25)

set(head "handler Application\nobject AppActions appActions desktop/handlers/objects.h\n")

# expand(<name> <table text> <result var> <output var>)
function(expand name text result output)
  set(dir "${WORK}/${name}")
  file(REMOVE_RECURSE "${dir}")
  file(WRITE "${dir}/actions.table" "${text}")
  execute_process(COMMAND "${CMAKE_COMMAND}" -DTABLE=${dir}/actions.table -DOUT=${dir}/out -P "${GENERATOR}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  # CMake wraps a message's lines at a width, so where they break depends on
  # the table's path: compare with runs of blanks made one space.
  string(REGEX REPLACE "[ \n]+" " " out "${out}")
  set(${result} "${code}" PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

set(failures "")

# name | table after the head | the message's telling part
set(faulty
    "no_handler|PingAction|PingAction names no handler"
    "unknown_handler|PingAction Api -|names the handler Api, which no handler row declares"
    "idle_handler|handler Api\nPingAction Application -|the handler Api takes no action"
    "unknown_object|PingAction Application PortActions|names the object PortActions, which no object row declares"
    "neither_sent_nor_taken|PingAction unhandled -|nothing dispatches it and nothing takes it"
    "flag_without_visibility|ShowAction Application AppActions isShown/Always/kept int count|takes its one field, bool isVisible"
    "enum_without_start|PickAction Application AppActions Kind::Type kind|needs a start value")
foreach(case ${faulty})
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 name)
  list(GET case 1 rows)
  list(GET case 2 expected)
  expand(${name} "${head}${rows}\n" code out)
  string(FIND "${out}" "${expected}" at)
  if(code EQUAL 0 OR at EQUAL -1)
    string(APPEND failures "${name}: expected a stop with \"${expected}\", got (${code}) ${out}\n")
  endif()
endforeach()

expand(sound "${head}// Shown while the link is down.
ShowAction Application AppActions isShown+isMarked/Handler/hidden bool isVisible
HideAction Application AppActions isHidden/HideOnly/kept  bool isVisible
PickAction Application AppActions int row, Kind::Type kind=Kind::NONE,
    QString name
handler ApiEcho
EchoAction ApiEcho -
" code out)
# expect(<file> <text>): the sound table's <file> holds <text>.
function(expect file text)
  file(READ "${WORK}/sound/out/desktop/handlers/${file}" written)
  string(FIND "${written}" "${text}" at)
  if(at EQUAL -1)
    set(failures "${failures}sound: ${file} lacks \"${text}\"\n" PARENT_SCOPE)
  endif()
endfunction()

if(NOT code EQUAL 0)
  string(APPEND failures "sound: the expansion stopped: ${out}\n")
else()
  expect(action_types.h "#include \"desktop/models/kind.h\"")
  expect(action_types.h "// Shown while the link is down.\nstruct ShowAction {\n    bool isVisible = false;\n};")
  expect(action_types.h "struct PickAction {\n    int row = 0;\n    Kind::Type kind = Kind::NONE;\n    QString name;\n};")
  expect(objects.h "Q_INVOKABLE void pick(int row, Kind::Type kind, const QString& name) {
        dispatch(PickAction{row, kind, name});")
  expect(window_flag_actions.h "X(HideAction, setIsHidden, HideOnly)")
  expect(window_flag_actions.h "ON_CONNECTION_LOSS(X) \\\n    X(setIsShown) \\\n    X(setIsMarked) \\\n\n")
  expect(handler_rows.h "using ApplicationActionTypes = ActionList<\n    ShowAction,\n    HideAction,\n    PickAction>;")
  expect(action_object_rows.h "X(AppActions, \"appActions\")")
  # The handlers of the gateway's answers are those whose stem begins with Api.
  expect(handler_rows.h "using HandlerTable = HandlerList<\n    ApplicationActionHandler,\n    ApiEchoActionHandler>;")
  expect(handler_rows.h "using ApiResponseHandlerList = HandlerList<\n    ApiEchoActionHandler>;")
  # A Handler flag's process() is the handler's own.
  file(READ "${WORK}/sound/out/desktop/handlers/window_flag_actions.h" written)
  string(FIND "${written}" "X(ShowAction" at)
  if(NOT at EQUAL -1)
    string(APPEND failures "sound: the Handler flag of ShowAction got a generated process()\n")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
