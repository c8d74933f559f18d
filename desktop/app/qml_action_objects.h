#pragma once
// The action objects the program hands to QML, each with the name QML
// calls it by. The program registers them from this list, and a test
// checks every call the QML makes against it.

#include "desktop/editors/editor_action_objects.h"
#include "desktop/handlers/application_action_objects.h"

#define ARDO_QML_ACTION_OBJECTS(X)                                                                                     \
    X(UserActions, "userActions")                                                                                      \
    X(AppActions, "appActions")                                                                                        \
    X(SearchOptionActions, "searchOptionActions")                                                                      \
    X(PortEditorActions, "portEditorActions")                                                                          \
    X(PropertyEditorActions, "propertyEditorActions")                                                                  \
    X(PartyLineEditorActions, "partyLineEditorActions")                                                                \
    X(IFBEditorActions, "ifbEditorActions")                                                                            \
    X(IFBSpecialListEditorActions, "ifbSpecialListEditorActions")                                                      \
    X(SpecialListEditorActions, "specialListEditorActions")                                                            \
    X(AssignmentGroupEditorActions, "assignmentGroupEditorActions")                                                    \
    X(NameEditorActions, "nameEditorActions")                                                                          \
    X(ResourceSelectionActions, "resourceSelectionActions")                                                            \
    X(KeyBlockSelectionActions, "keyBlockSelectionActions")                                                            \
    X(IntercomConfigurationActions, "intercomConfigurationActions")                                                    \
    X(IntercomFrameSetupActions, "intercomFrameSetupActions")                                                          \
    X(PortAllocationActions, "portAllocationActions")                                                                  \
    X(SpecialAssignmentActions, "specialAssignmentActions")                                                            \
    X(WorkspaceActions, "workspaceActions")                                                                            \
    X(FileIOActions, "fileIOActions")
