// Answers the link dropped unread (too large to read, unreadable): said on
// screen where their data would be, and the wait for them ended.

#include "api/message_types.h"
#include "desktop/handlers/api_dropped_answer_action_handler.h"
#include "desktop/handlers/singletons.h"
#include "desktop/models/application_model.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/visual_state_model.h"

#include <QCoreApplication>
#include <QDebug>

namespace tavro_desktopclient {
namespace {

using QuenbyMessages::MessageType;
using QuenbyMessages::ToInt;
// These are compile-time constants because subjectOf uses them as case labels; the first is also
// compared in the handler below.
constexpr int kResourceListType = ToInt(MessageType::ResourceListResponse);
constexpr int kIntercomListType = ToInt(MessageType::IntercomQueryResponse);

// A free function has no class to take a translation context from, so the context is fixed here as
// "DroppedAnswers". Changing that name would detach the existing translations.
QString tr(const char* text) { return QCoreApplication::translate("DroppedAnswers", text); }

// What the answer would have brought.
QString subjectOf(int messageType) {
    switch (messageType) {
    case kResourceListType: return tr("The intercom's list of resources");
    case kIntercomListType: return tr("The gateway's list of the intercoms it found");
    case ToInt(MessageType::SetIntercomResponse): return tr("The gateway's answer to the intercom connection");
    case ToInt(MessageType::MatrixListResponse): return tr("The intercom's list of matrices");
    default:
        // A negative type means that none could be told, so no number is shown. Type 57, if it had
        // no case above, would read "An answer of the gateway (message type 57)".
        return messageType < 0 ? tr("An answer of the gateway")
                               : tr("An answer of the gateway (message type %1)").arg(messageType);
    }
}

// The link's reason, in words.
QString reasonOf(const QuenbyApiClient::AnswerDroppedAction& action) {
    const QString& failure = action.reason;
    // The list bound is checked before the reason, as its numbers say more. With 1200 entries and
    // a bound of 1000 the text tells of 200 too many; a bound of 0 counts as no bound and falls
    // through to the reason.
    if (action.listLength > action.listBound && action.listBound > 0)
        return tr("a list in it held %1 entries, %2 more than the %3 it may hold")
            .arg(action.listLength)
            .arg(action.listLength - action.listBound)
            .arg(action.listBound);
    if (failure == QLatin1String("TooLarge")) return tr("it was too large to read");
    if (failure == QLatin1String("NotJson")) return tr("it was not JSON");
    if (failure == QLatin1String("NotAnObject")) return tr("it was not a JSON object");
    if (failure == QLatin1String("Unreadable")) return tr("a value in it could not be read");
    return tr("it was of no kind the program knows");
}

} // namespace

// Builds the sentence, ends the wait if the resource list was lost, and stores type and text in
// the application model. There is room for one notice only, so a later drop replaces the earlier.
void ApiDroppedAnswerActionHandler::process(const QuenbyApiClient::AnswerDroppedAction& action) const {
    auto* app = singleton<ApplicationModel>(entityContext());
    // Both parts are filled in by one arg call, so a percent sign inside the first is not taken
    // for a placeholder.
    QString text = tr("%1 was dropped: %2.").arg(subjectOf(action.messageType), reasonOf(action));
    if (action.messageType == kResourceListType) {
        // A repeat of the list that built the catalogue leaves its resources shown.
        const bool shown = entityContext()->find<KeyAssignmentResource>([](KeyAssignmentResource*) { return true; });
        text += u' ' + (shown ? tr("The resources shown are those of the list read before it.")
                              : tr("No resources can be shown; connect to the intercom again."));
        // The list the connection waited for will not come.
        singleton<VisualStateModel>(entityContext())->setIsIntercomConnectingWindowVisible(false);
    }
    qWarning().noquote() << text;
    app->setDroppedAnswerType(action.messageType);
    app->setDroppedAnswerText(text);
}

// Called when an answer of a type has arrived after all, or with -1 to clear the notice whatever
// its type. If the notice is about another type, it stays: a good intercom list says nothing of a
// lost resource list.
void ApiResponseHandler::ForgetDroppedAnswer(int messageType) const {
    auto* app = singleton<ApplicationModel>(entityContext());
    if (messageType != -1 && app->droppedAnswerType() != messageType) return;
    app->setDroppedAnswerText(QString());
    app->setDroppedAnswerType(-1);
}

} // namespace tavro_desktopclient
