#pragma once
// Resources and their names (alphas): the resource list, name and property
// changes, resets to the default names, the duplicate-name check, and the
// resources' part in apply and clear. Changes run as undoable actions on the
// pending functions of matrix 0; an apply hands one function change record
// per function type to the intercom client.
//
// Threads: the worker, like every unit; the resource list's wait for the
// functions blocks it up to the given time-out (ended early by a cancel).
// The duplicate-tracking flag is the unit's only state, written on the worker.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "gateway/model/function.h"
#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class ChangeRequest;
class ChangeResponse;
class DuplicateAlphaCheckRequest;
class DuplicateAlphaCheckResponse;
class ExportExcelResponse;
class ImportExcelRequest;
class ResourceChangeRequest;
class ResourceChangeResponse;
class ResourceListResponse;
class ResourceResetRequest;
namespace Data {
class ChangeStatistics;
class Resource;
} // namespace Data
} // namespace QuenbyMessages

namespace ArdoVizedo {

struct ExcelSkippedCell;

class ResourceHandler : public SessionUnit {
public:
    // Results of a change, reset or import.
    static constexpr int kNothingReported = 0;
    static constexpr int kAppliedWithWarnings = 1;
    static constexpr int kInvalid = 2;
    static constexpr int kNoConfiguration = 3;
    static constexpr int kUnreadableFile = kInvalid;
    static constexpr int kFileSizeRefused = kNoConfiguration;

    // Results of an export.
    static constexpr int kExported = 1;
    static constexpr int kExportNoConfiguration = 2;
    static constexpr int kExportSerializationFailure = 3;
    static constexpr int kExportNoData = 4;

    // Change results of an address that names no resource, and of a
    // workbook cell whose value is of a kind names are not taken from.
    static constexpr int kInvalidTypeOrIndexes = 4;
    static constexpr int kNotImported = 3; // Failure_NotSupported
    static constexpr int kMatrixParam = 1;
    static constexpr int kTypeParam = 2;
    static constexpr int kIndexParam = 3;

    using SessionUnit::SessionUnit;

    // None without a configuration, or when the functions do not come in time.
    std::unique_ptr<QuenbyMessages::ResourceListResponse> ProcessResourceList(int timeoutSeconds);
    std::unique_ptr<QuenbyMessages::ResourceChangeResponse>
    ProcessResourceChange(const QuenbyMessages::ResourceChangeRequest& request);
    std::unique_ptr<QuenbyMessages::ResourceChangeResponse>
    ProcessResourceReset(const QuenbyMessages::ResourceResetRequest& request);
    std::unique_ptr<QuenbyMessages::DuplicateAlphaCheckResponse>
    ProcessDuplicateAlphaCheck(const QuenbyMessages::DuplicateAlphaCheckRequest& request);
    // A workbook of names read back as pending changes; contents longer than
    // `maximumSize` are refused unread.
    std::unique_ptr<QuenbyMessages::ResourceChangeResponse>
    ProcessImportExcel(const QuenbyMessages::ImportExcelRequest& request, std::uint64_t maximumSize);
    // Every name as a workbook, once the functions are read (up to the time-out).
    std::unique_ptr<QuenbyMessages::ExportExcelResponse> ProcessExportExcel(int timeoutSeconds);

    // Apply (even change types) and clear (odd) of the functions a request covers.
    void CommitChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);
    void ClearChanges(QuenbyMessages::ChangeResponse& response, const QuenbyMessages::ChangeRequest& request);

    // The desktop no longer follows duplicate names.
    void EndDuplicateTracking() { duplicateTracking_ = false; }
    bool IsDuplicateTracking() const { return duplicateTracking_; }

private:
    using Items = std::vector<Model::ResourceChangeEntry>;
    // Pending-change counts of a response: per resource (matrix 0, type,
    // index) and per type, with the totals of the session.
    struct PendingCounts {
        int total = 0;
        int nameItems = 0;
        std::map<std::uint8_t, int> perType;
        std::map<std::tuple<std::uint8_t, std::uint16_t>, int> perResource;
    };

    // The shared part of change, reset and import: runs the items and fills the response.
    std::unique_ptr<QuenbyMessages::ResourceChangeResponse>
    RespondToChange(Items items, bool import, bool forceAsciiUppercase, bool forceUnicodeUppercase);
    int ApplyResourceChange(Model::IntercomConfiguration& configuration, Items& items, bool import,
                            bool forceAsciiUppercase, bool forceUnicodeUppercase);
    void ValidateResourceChange(const Model::IntercomConfiguration& configuration,
                                Model::ResourceChangeEntry& item) const;
    void CollectDuplicateChanges(Model::IntercomConfiguration& configuration, Items& items,
                                 const Model::Function::Texts& oldAlphas,
                                 const Model::Function::Texts& oldTrunkedAlphas);
    PendingCounts CountPendingChanges(const Model::IntercomConfiguration& configuration, const Items& items) const;
    static void SetResultPendingCounts(QuenbyMessages::ResourceChangeResponse& response, const PendingCounts& counts);
    static void ReportSkippedCells(QuenbyMessages::ResourceChangeResponse& response,
                                   const std::vector<ExcelSkippedCell>& skipped,
                                   const Model::IntercomConfiguration& configuration);
    static void WriteChangeStatistics(QuenbyMessages::Data::ChangeStatistics& statistics, const PendingCounts& counts);

    std::unique_ptr<QuenbyMessages::DuplicateAlphaCheckResponse>
    CheckResourceDuplicates(const Model::IntercomConfiguration& configuration,
                            const QuenbyMessages::DuplicateAlphaCheckRequest& request);
    std::unique_ptr<QuenbyMessages::DuplicateAlphaCheckResponse>
    ListAllDuplicateAlphas(const Model::IntercomConfiguration& configuration);

    bool duplicateTracking_ = false;
};

} // namespace ArdoVizedo
