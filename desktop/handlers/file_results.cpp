/*
 * Builds the texts of the setup file result dialog and puts them, or an open's result code, into
 * the models the dialog is shown from. The two show functions fill FileModeModel first and raise
 * the visible flag in VisualStateModel last, so the dialog never appears with the previous
 * outcome. The merge text is made in steps: the records of each kind are reduced to distinct
 * entities, the kinds with a count become phrases, and the phrases are joined into one sentence.
 */
#include "desktop/handlers/file_results.h"

#include "api/file_messages.h"
#include "api/keypanel_messages.h"
#include "api/list_messages.h"
#include "api/party_line_messages.h"
#include "api/port_messages.h"
#include "desktop/models/file_mode_model.h"
#include "desktop/models/visual_state_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <set>
#include <tuple>
#include <vector>

namespace tavro_desktopclient {
namespace {

namespace QM = QuenbyMessages;

QString resultText(const char* text) { return QCoreApplication::translate("FileResults", text); }

// A record names its entity more than once when the merge changed several
// of its parts: each entity is counted once.
template <class Record, class Key>
int distinct(const std::vector<Record>& records, Key key, const std::function<bool(const Record&)>& counted = {}) {
    // The call inside decltype is never run, it only names the key's type, so an empty record list
    // is fine here and gives 0. The key type needs an ordering, which int, pair and tuple have.
    std::set<decltype(key(records.front()))> seen;
    for (const Record& record : records)
        if (!counted || counted(record)) seen.insert(key(record));
    return int(seen.size());
}

// As a named template it can be passed as the key for each record type that is numbered by a
// single index.
template <class Record>
int indexOf(const Record& record) {
    return record.GetIndex();
}

// The text for one holds its number in words of its own; the text for many needs a %1 for the
// count.
struct CountedKind {
    int count;
    const char* one;
    const char* many;
};

QString countText(const CountedKind& kind) {
    return kind.count == 1 ? resultText(kind.one) : resultText(kind.many).arg(kind.count);
}

// "a", "a and b", "a, b and c".
QString joined(const QStringList& parts) {
    // One part comes back as it is and none gives an empty text. With three parts, the first two
    // are joined by a comma and the last follows "and".
    if (parts.size() < 2) return parts.join(QString());
    return parts.mid(0, parts.size() - 1).join(QStringLiteral(", ")) + resultText(" and ") + parts.last();
}

} // namespace

void showOpenResult(FileModeModel& fileMode, VisualStateModel& visualState, FileOpenResult::Type code) {
    fileMode.setFileResultTitle(QString());
    fileMode.setFileResultText(QString());
    fileMode.setFileOpenResult(code);
    visualState.setIsFileModeResultDialogVisible(true);
}

// The open result code is left alone here; a title and text that are not empty are what set this
// outcome apart from an open's.
void showFileResult(FileModeModel& fileMode, VisualStateModel& visualState, const QString& title, const QString& text) {
    fileMode.setFileResultTitle(title);
    fileMode.setFileResultText(text);
    visualState.setIsFileModeResultDialogVisible(true);
}

// The path is shown with the platform's own separators, so on Windows C:/a/b reads C:\a\b.
QString savedFileText(const QString& path) {
    return resultText("File saved to %1.").arg(QDir::toNativeSeparators(path));
}

QString mergedFileText(const QM::MergeConfigurationFileResponse& response,
                       const std::function<bool(const QM::Data::Resource&)>& counted) {
    const auto portOf = [](const auto& record) { return record.GetPortIndex(); };
    // A page number repeats from port to port, so the port is part of the key: page 2 of port 5
    // and page 2 of port 6 count as two pages.
    const auto pageOf = [](const QM::Data::SetupPage& page) {
        return std::make_pair(page.GetPortIndex(), page.GetSetupPageIndex());
    };
    // Resource numbers repeat across types and matrices, so all three values are needed to tell
    // two resources apart.
    const auto addressOf = [](const QM::Data::Resource& resource) {
        return std::make_tuple(resource.GetResourceType(), resource.GetMatrixIndex(), resource.GetResourceIndex());
    };
    // The order of the rows is the order of the phrases in the sentence. Two records for port 4,
    // one for port 7 and one for a party line give "2 ports and 1 party line".
    const CountedKind kinds[] = {
        {distinct(response.GetPortChanges(), portOf), "1 port", "%1 ports"},
        {distinct(response.GetPageChanges(), pageOf), "1 setup page", "%1 setup pages"},
        {distinct(response.GetResourceChanges(), addressOf, counted), "1 resource", "%1 resources"},
        {distinct(response.GetPartyLineChanges(), indexOf<QM::Data::PartyLine>), "1 party line", "%1 party lines"},
        {distinct(response.GetIfbChanges(), indexOf<QM::Data::IFB>), "1 IFB", "%1 IFBs"},
        {distinct(response.GetSlChanges(), indexOf<QM::Data::SpecialMember>), "1 special list", "%1 special lists"},
        {distinct(response.GetIfbslChanges(), indexOf<QM::Data::IFBSpecialMember>), "1 IFB special list",
         "%1 IFB special lists"},
        {distinct(response.GetAgChanges(), indexOf<QM::Data::AssignmentGroup>), "1 assignment group",
         "%1 assignment groups"},
    };
    QStringList parts;
    for (const CountedKind& kind : kinds)
        if (kind.count > 0) parts << countText(kind);
    // Also reached when the only records are resources that `counted` turns down.
    if (parts.isEmpty()) return resultText("Merge completed.  Nothing changed.");
    return resultText("Merge completed.  Changes now pending: %1.").arg(joined(parts));
}

} // namespace tavro_desktopclient
