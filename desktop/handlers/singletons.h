/*
 * Ties each listed kind of entity, at compile time, to the one alias it is looked up by, so that a
 * caller asks by type and never spells the string. A single table of kinds and aliases is expanded
 * into a forward declaration and a template specialisation per row, and singleton() hands the
 * specialisation's name to the context's alias look-up. Nothing is cached here: each call looks
 * the entity up again and returns a plain pointer.
 */
#pragma once
// The program's singleton entities by their one alias each, as the
// initialise step registers them. Kinds with two singletons (the search,
// filter and matrix filter models) are looked up by their own aliases.
//
// Threads: the main thread only.

#include "framework/model/entity_context.h"

#include <QString>

namespace tavro_desktopclient {

// Declared but never defined here, so that asking for a kind the table does not list fails to
// compile instead of missing at run time.
template <class T>
struct SingletonAlias;

// A table in X-macro form: the argument is a macro taking a kind and its alias. The alias must
// match the registered one letter for letter. A kind may have one row only, since a second would
// specialise the same template twice.
#define ARDO_SINGLETONS(X)                                                                                             \
    X(ApplicationState, "appState")                                                                                    \
    X(ApplicationModel, "appModel")                                                                                    \
    X(VisualStateModel, "vsModel")                                                                                     \
    X(IntercomDevice, "activeIntercom")                                                                                \
    X(ApplicationSettings, "applicationSettings")                                                                      \
    X(UserModel, "currentUser")                                                                                        \
    X(FileModeModel, "fileModeModel")                                                                                  \
    X(AlphaChangeViewModel, "alphaChangeVm")                                                                           \
    X(WorkspaceSettings, "workspaceSettings")                                                                          \
    X(IntercomConfigurationModel, "intercomConfigurationModel")                                                        \
    X(IntercomColors, "intercomColors")                                                                                \
    X(SpecialAssignmentKeyChangeViewModel, "specialAssignmentKeyChangeVm")                                             \
    X(MergeFileChangeModel, "mergeFileChangeModel")                                                                    \
    X(PartyLineEditorViewModel, "plEditorViewModel")                                                                   \
    X(SpecialListEditorViewModel, "slEditorViewModel")                                                                 \
    X(IFBEditorViewModel, "ifbEditorViewModel")                                                                        \
    X(IFBSpecialListEditorViewModel, "ifbslEditorViewModel")                                                           \
    X(AssignmentGroupEditorViewModel, "assignmentGroupEditorViewModel")                                                \
    X(NameEditorViewModel, "nameEditorViewModel")                                                                      \
    X(IntercomFrameViewModel, "intercomFrameVm")                                                                       \
    X(IntercomFrameSetupViewModel, "intercomFrameSetupVm")

// The forward declaration spares this header the includes of the models. It lands in this
// namespace, so a row takes an unqualified kind.
#define ARDO_SINGLETON_ALIAS(Kind, Alias)                                                                              \
    class Kind;                                                                                                        \
    template <>                                                                                                        \
    struct SingletonAlias<Kind> {                                                                                      \
        static QString name() { return QStringLiteral(Alias); }                                                        \
    };
// The first row, for example, declares class ApplicationState and gives a
// SingletonAlias<ApplicationState> whose name() returns "appState".
ARDO_SINGLETONS(ARDO_SINGLETON_ALIAS)
#undef ARDO_SINGLETON_ALIAS

template <class T>
T* singleton(const dravikclient::EntityContext* context) {
    // For ApplicationState this asks the context for the alias "appState".
    return context->byAlias<T>(SingletonAlias<T>::name());
}

} // namespace tavro_desktopclient
