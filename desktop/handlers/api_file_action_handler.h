#pragma once
// The setup files and workbooks the gateway returns: export, open, save and
// merge (a merge's values become pending edits, with a preview of the ports
// not loaded yet).
//
// Threads: the main thread only, inside the dispatcher's call.

#include "desktop/handlers/api_response_handler.h"
#include "desktop/models/file_open_result.h"

#include <vector>

namespace QuenbyMessages {
class MergeConfigurationFileResponse;
} // namespace QuenbyMessages

namespace QuenbyMessages::Data {
class ChangeStatistics;
class IFB;
class SetupPage;
} // namespace QuenbyMessages::Data

namespace tavro_desktopclient {

class ApiFileActionHandler : public HandlesResponses<ApiFileActionTypes> {
public:
    using HandlesResponses::HandlesResponses;

    void process(const QuenbyApiClient::ExportExcelResposeAction& action) const override;
    void process(const QuenbyApiClient::OpenFileResponseAction& action) const override;
    void process(const QuenbyApiClient::SaveFileResponseAction& action) const override;
    void process(const QuenbyApiClient::MergeFileResponseAction& action) const override;

private:
    // A failed or cancelled open: file mode left, the result shown.
    void HandleFileOpenFailure(FileOpenResult::Type code) const;

    // A completed merge: its values as pending edits, with a preview of the
    // ports that are not loaded yet.
    void HandleMergeFileChanges(const QuenbyMessages::MergeConfigurationFileResponse& response) const;
    void ClearMergeTempModels() const;
    void HandleMergePortChanges(const std::vector<QuenbyMessages::Data::Port>& ports,
                                const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeSetupPageChanges(const std::vector<QuenbyMessages::Data::SetupPage>& pages) const;
    void HandleMergeResourceChanges(const std::vector<QuenbyMessages::Data::Resource>& resources,
                                    const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergePartyLineChanges(const std::vector<QuenbyMessages::Data::PartyLine>& partyLines,
                                     const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeIFBChanges(const std::vector<QuenbyMessages::Data::IFB>& ifbs,
                               const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeIFBSpecialListChanges(const std::vector<QuenbyMessages::Data::IFBSpecialMember>& lists,
                                          const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeSpecialListChanges(const std::vector<QuenbyMessages::Data::SpecialMember>& lists,
                                       const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeAGRPChanges(const std::vector<QuenbyMessages::Data::AssignmentGroup>& groups,
                                const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeIntercomManagerChangeIndicators(const QuenbyMessages::Data::ChangeStatistics& statistics) const;
    void HandleMergeNameEditorChangeIndicators(const QuenbyMessages::Data::ChangeStatistics& statistics) const;
};

} // namespace tavro_desktopclient
