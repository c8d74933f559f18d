# ardo_expand_action_table(<table> <generated dir>)
# Expands the desktop's table of actions (desktop/handlers/actions.table,
# whose header says what its rows mean) into headers below <generated dir>:
# desktop/handlers/action_types.h, handler_rows.h, window_flag_actions.h,
# action_object_rows.h and each action object header the table names. A file
# is rewritten only when its text changes. A row that names no handler, an
# unknown handler or object, or a handler without actions stops the
# configuration: an action that nothing takes never builds by accident.
#
# Runs in script mode too (the table's own checks are tested that way):
#   cmake -DTABLE=<table> -DOUT=<dir> -P ArdoActionTable.cmake
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

# _ardo_action_error(<text>): stops the expansion, naming the table.
macro(_ardo_action_error text)
  message(FATAL_ERROR "${table}: ${text}")
endmacro()

# _ardo_action_fields(<action> <text>): appends the "type name[=value]" pairs
# of <text> to the action's fields (_fields_<action>, as type|name|value).
function(_ardo_action_fields action text)
  string(STRIP "${text}" text)
  if(text STREQUAL "")
    return()
  endif()
  string(REPLACE "," ";" pairs "${text}")
  set(fields ${_fields_${action}})
  foreach(pair ${pairs})
    string(STRIP "${pair}" pair)
    if(NOT pair MATCHES "^([A-Za-z][A-Za-z0-9_:]*) +([a-z][A-Za-z0-9_]*)( *= *([^ ].*))?$")
      _ardo_action_error("${action}: the field \"${pair}\" is not \"type name\" or \"type name=value\"")
    endif()
    set(type "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
    set(value "${CMAKE_MATCH_4}")
    if(value STREQUAL "")
      if(type STREQUAL "bool")
        set(value false)
      elseif(type STREQUAL "int")
        set(value 0)
      elseif(NOT type MATCHES "^Q")
        _ardo_action_error("${action}: the field \"${name}\" of type ${type} needs a start value")
      endif()
    endif()
    list(APPEND fields "${type}|${name}|${value}")
  endforeach()
  set(_fields_${action} "${fields}" PARENT_SCOPE)
endfunction()

# _ardo_snake(<out> <CamelCase>): the file stem of a class name.
function(_ardo_snake out name)
  string(REGEX REPLACE "([A-Z]+)([A-Z][a-z])" "\\1_\\2" name "${name}")
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" name "${name}")
  string(TOLOWER "${name}" name)
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

function(ardo_expand_action_table table generated)
  file(STRINGS "${table}" lines)
  set(handlers "")
  set(objects "")
  set(actions "")
  set(comment "")
  set(last "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#" OR line MATCHES "^ *$")
      continue()
    elseif(line MATCHES "^//")
      string(APPEND comment "${line}\n")
    elseif(line MATCHES "^handler +([A-Za-z0-9]+)$")
      list(APPEND handlers "${CMAKE_MATCH_1}")
      set(_actions_of_${CMAKE_MATCH_1} "")
    elseif(line MATCHES "^object +([A-Za-z0-9]+) +([a-zA-Z0-9]+) +([a-z0-9_/]+\\.h)$")
      list(APPEND objects "${CMAKE_MATCH_1}")
      set(_context_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
      set(_header_${CMAKE_MATCH_1} "${CMAKE_MATCH_3}")
    elseif(line MATCHES "^ +")
      if(last STREQUAL "" OR last MATCHES "::")
        _ardo_action_error("the fields \"${line}\" continue no action's row")
      endif()
      _ardo_action_fields(${last} "${line}")
    elseif(line MATCHES "^([A-Za-z0-9_:]+) +([A-Za-z0-9,]+) +([A-Za-z0-9-]+)(.*)$")
      set(action "${CMAKE_MATCH_1}")
      set(takers "${CMAKE_MATCH_2}")
      set(object "${CMAKE_MATCH_3}")
      string(STRIP "${CMAKE_MATCH_4}" rest)
      if(action IN_LIST actions)
        _ardo_action_error("${action} has two rows")
      endif()
      list(APPEND actions "${action}")
      set(last "${action}")
      set(_comment_${action} "${comment}")
      set(comment "")
      if(takers STREQUAL "unhandled")
        set(takers "")
      else()
        string(REPLACE "," ";" takers "${takers}")
        foreach(taker ${takers})
          if(NOT taker IN_LIST handlers)
            _ardo_action_error("${action} names the handler ${taker}, which no handler row declares")
          endif()
          list(APPEND _actions_of_${taker} "${action}")
        endforeach()
      endif()
      if(NOT object STREQUAL "-" AND NOT object IN_LIST objects)
        _ardo_action_error("${action} names the object ${object}, which no object row declares")
      endif()
      set(_object_${action} "${object}")
      set(_flag_${action} "")
      if(rest MATCHES "^([a-z][A-Za-z0-9+]*)/([A-Za-z]+)/([a-z]+)(.*)$")
        set(_flag_${action} "${CMAKE_MATCH_1}")
        set(_rule_${action} "${CMAKE_MATCH_2}")
        set(_loss_${action} "${CMAKE_MATCH_3}")
        set(rest "${CMAKE_MATCH_4}")
        if(NOT _rule_${action} MATCHES "^(Always|ShowWhenConnected|HideOnly|Handler)$")
          _ardo_action_error("${action}: the flag rule ${_rule_${action}} is not Always, ShowWhenConnected, HideOnly or Handler")
        endif()
        if(NOT _loss_${action} MATCHES "^(hidden|kept)$")
          _ardo_action_error("${action}: the flag's on-loss ${_loss_${action}} is not hidden or kept")
        endif()
        if(_flag_${action} MATCHES "\\+" AND NOT _rule_${action} STREQUAL "Handler")
          _ardo_action_error("${action}: only a Handler flag may name several properties")
        endif()
      endif()
      set(_fields_${action} "")
      _ardo_action_fields(${action} "${rest}")
      if(action MATCHES "::" AND (NOT object STREQUAL "-" OR _fields_${action} OR _flag_${action}))
        _ardo_action_error("${action} is declared by its class: it takes no object, flag or fields here")
      endif()
      if(takers STREQUAL "" AND object STREQUAL "-")
        _ardo_action_error("${action}: nothing dispatches it and nothing takes it")
      endif()
    elseif(line MATCHES "^([A-Za-z0-9_:]+) *$")
      _ardo_action_error("${CMAKE_MATCH_1} names no handler: name the handlers that take it, or \"unhandled\"")
    else()
      _ardo_action_error("cannot read the row \"${line}\"")
    endif()
  endforeach()
  foreach(handler ${handlers})
    if(NOT _actions_of_${handler})
      _ardo_action_error("the handler ${handler} takes no action")
    endif()
  endforeach()

  get_filename_component(source "${table}" NAME)
  set(banner "// Generated by CMake from desktop/handlers/${source}; edit the table, not this file.")

  # The action values, and the window flags their handlers set.
  set(includes "")
  set(values "")
  set(flag_actions "")
  set(hidden_flags "")
  foreach(action ${actions})
    if(action MATCHES "::")
      continue()
    endif()
    string(APPEND values "${_comment_${action}}")
    if(NOT _fields_${action})
      string(APPEND values "struct ${action} {};\n")
    else()
      string(APPEND values "struct ${action} {\n")
      foreach(field ${_fields_${action}})
        string(REPLACE "|" ";" field "${field}")
        list(GET field 0 type)
        list(GET field 1 name)
        list(GET field 2 value)
        if(type MATCHES "^([A-Za-z0-9]+)::")
          _ardo_snake(stem "${CMAKE_MATCH_1}")
          list(APPEND includes "#include \"desktop/models/${stem}.h\"")
        endif()
        if(value STREQUAL "")
          string(APPEND values "    ${type} ${name};\n")
        else()
          string(APPEND values "    ${type} ${name} = ${value};\n")
        endif()
      endforeach()
      string(APPEND values "};\n")
    endif()
    if(_flag_${action})
      if(NOT _rule_${action} STREQUAL "Handler")
        if(NOT _fields_${action} STREQUAL "bool|isVisible|false")
          _ardo_action_error("${action}: a flag of rule ${_rule_${action}} takes its one field, bool isVisible")
        endif()
        string(SUBSTRING "${_flag_${action}}" 0 1 first)
        string(SUBSTRING "${_flag_${action}}" 1 -1 others)
        string(TOUPPER "${first}" first)
        string(APPEND flag_actions "    X(${action}, set${first}${others}, ${_rule_${action}}) \\\n")
      endif()
      if(_loss_${action} STREQUAL "hidden")
        string(REPLACE "+" ";" properties "${_flag_${action}}")
        foreach(property ${properties})
          string(SUBSTRING "${property}" 0 1 first)
          string(SUBSTRING "${property}" 1 -1 others)
          string(TOUPPER "${first}" first)
          string(APPEND hidden_flags "    X(set${first}${others}) \\\n")
        endforeach()
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES includes)
  list(SORT includes)
  list(JOIN includes "\n" includes)
  file(CONFIGURE OUTPUT "${generated}/desktop/handlers/action_types.h" CONTENT "#pragma once
${banner}
// The program's own action values, one plain copyable type per action.

${includes}

#include <QString>
#include <QUuid>

namespace tavro_desktopclient {

${values}
} // namespace tavro_desktopclient
" @ONLY)

  file(CONFIGURE OUTPUT "${generated}/desktop/handlers/window_flag_actions.h" CONTENT "#pragma once
${banner}
// The window and dialog actions that set one visibility flag of the visual
// state: X(action, the flag's setter, rule). Always: the flag takes the
// action's value. ShowWhenConnected: showing needs a connected intercom,
// hiding is always allowed. HideOnly: the flag is cleared whatever the
// action asks.

namespace tavro_desktopclient {
enum class WindowFlagRule { Always, ShowWhenConnected, HideOnly };
}

#define ARDO_WINDOW_FLAG_ACTIONS(X) \\
${flag_actions}
// The flags a lost connection clears, in this order: X(setter).
#define ARDO_FLAGS_HIDDEN_ON_CONNECTION_LOSS(X) \\
${hidden_flags}
" @ONLY)

  # Each handler's action list, and the handlers in registration order.
  set(lists "")
  set(declarations "")
  set(table_rows "")
  set(handler_rows "")
  set(response_rows "")
  foreach(handler ${handlers})
    if(handler MATCHES "^Api")
      list(APPEND response_rows "${handler}ActionHandler")
    endif()
    list(JOIN _actions_of_${handler} ",\n    " members)
    string(APPEND lists "using ${handler}ActionTypes = ActionList<\n    ${members}>;\n")
    string(APPEND declarations "class ${handler}ActionHandler;\n")
    list(APPEND table_rows "${handler}ActionHandler")
    string(APPEND handler_rows "    X(${handler}) \\\n")
  endforeach()
  list(JOIN table_rows ",\n    " table_rows)
  list(JOIN response_rows ",\n    " response_rows)
  file(CONFIGURE OUTPUT "${generated}/desktop/handlers/handler_rows.h" CONTENT "#pragma once
${banner}
// Each handler's action types, and the handlers in registration order.
// Included by handler_table.h, after the classes that declare the actions
// of the API client and the services.

namespace tavro_desktopclient {

${lists}
${declarations}
using HandlerTable = HandlerList<
    ${table_rows}>;

// The handlers of the gateway's answers (the handlers whose stem begins
// with Api), in registration order.
using ApiResponseHandlerList = HandlerList<
    ${response_rows}>;

} // namespace tavro_desktopclient

// X(stem): each handler, <stem>ActionHandler taking <stem>ActionTypes.
#define ARDO_HANDLER_ROWS(X) \\
${handler_rows}
" @ONLY)

  # The action objects: each method builds its action and dispatches it.
  set(headers "")
  set(object_rows "")
  foreach(object ${objects})
    set(header "${_header_${object}}")
    if(NOT header IN_LIST headers)
      list(APPEND headers "${header}")
      set(_classes_${header} "")
    endif()
    set(methods "")
    foreach(action ${actions})
      if(NOT _object_${action} STREQUAL object)
        continue()
      endif()
      string(REGEX REPLACE "Action$" "" method "${action}")
      string(SUBSTRING "${method}" 0 1 first)
      string(SUBSTRING "${method}" 1 -1 others)
      string(TOLOWER "${first}" first)
      set(parameters "")
      set(arguments "")
      foreach(field ${_fields_${action}})
        string(REPLACE "|" ";" field "${field}")
        list(GET field 0 type)
        list(GET field 1 name)
        if(type MATCHES "^Q")
          list(APPEND parameters "const ${type}& ${name}")
        else()
          list(APPEND parameters "${type} ${name}")
        endif()
        list(APPEND arguments "${name}")
      endforeach()
      list(JOIN parameters ", " parameters)
      list(JOIN arguments ", " arguments)
      string(APPEND methods "    Q_INVOKABLE void ${first}${others}(${parameters}) {\n"
                           "        dispatch(${action}{${arguments}});\n    }\n")
    endforeach()
    string(APPEND _classes_${header} "
class ${object} : public ActionObject {
    Q_OBJECT
public:
    using ActionObject::ActionObject;
${methods}};
")
    string(APPEND object_rows "    X(${object}, \"${_context_${object}}\") \\\n")
  endforeach()
  foreach(header ${headers})
    set(classes "${_classes_${header}}")
    file(CONFIGURE OUTPUT "${generated}/${header}" CONTENT "#pragma once
${banner}
// QML action objects: each method builds its action and dispatches it.

#include \"desktop/framework/action_object.h\"
#include \"desktop/handlers/action_types.h\"

namespace tavro_desktopclient {
${classes}
} // namespace tavro_desktopclient
" @ONLY)
  endforeach()
  file(CONFIGURE OUTPUT "${generated}/desktop/handlers/action_object_rows.h" CONTENT "#pragma once
${banner}
// X(class, root-context name): the QML action objects in publication order.

#define ARDO_QML_ACTION_OBJECTS(X) \\
${object_rows}
" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  ardo_expand_action_table("${TABLE}" "${OUT}")
endif()
