/*
 * Answers a session's requests on the named resources of an intercom configuration: listing them,
 * changing or resetting them, moving them through Excel workbooks, checking for duplicate names,
 * and committing or clearing pending changes. Change, reset and import requests are turned into a
 * list of items that goes through RespondToChange, which validates and applies each item, then
 * builds the reply from what is left in the list. Pending counts in that reply come from a preview
 * generated after the changes are applied. Asking for the full duplicate list sets
 * duplicateTracking_, which makes later changes report the name collisions they affect as well.
 * Committing and clearing work on matrix 0 directly, reading the pending changes before discarding
 * them.
 */
#include "gateway/sessions/resource_handler.h"

#include <algorithm>

#include "api/change_messages.h"
#include "api/file_messages.h"
#include "api/resource_messages.h"
#include "gateway/clients/client.h"
#include "gateway/clients/resource_change_action.h"
#include "gateway/comm/function_change.h"
#include "gateway/model/intercom_configuration.h"
#include "gateway/model/resource_conversions.h"
#include "gateway/sessions/excel_utility.h"
#include "gateway/sessions/quenby_client.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo {

namespace {

using QuenbyMessages::ChangeRequest;
using QuenbyMessages::ResourceChangeResponse;
using QuenbyMessages::Data::Resource;
using Tessel::Model::FunctionModel;
namespace Types = Tessel::Model::IntercomDefinitions;

// Alpha sizes are numbered from 1, so the loops over them run from 1 to 4 inclusive.
constexpr std::uint8_t kResourceAlphaSizes = 4;
// ValidateResourceChange refuses types from this value up: 14 can pass, 15 cannot.
constexpr int kFirstUnlistedType = 15;
// The item type of the name editor's preview items.
constexpr int kNameItem = 1;

// Ports and input alphas are separate function types that share an index, and the counting code
// treats them as one resource.
bool IsPortType(int type) { return type == Types::Port || type == Types::InputAlpha; }

// Symmetric in its arguments: Port against InputAlpha matches either way round, while other types
// match only themselves.
bool SameResourceType(int type, int other) { return IsPortType(type) ? IsPortType(other) : other == type; }

// The pending changes of one resource; a port's input alpha counts as the port's.
int PendingOf(const Model::PreviewChangeItems& preview, std::uint8_t type, std::uint16_t index) {
    // Index and type must both match. If port 5 has one pending change as Port and one as
    // InputAlpha, the result is 2 whichever of the two types is asked for.
    return static_cast<int>(std::count_if(preview.begin(), preview.end(), [&](const Model::PreviewChangeItem& p) {
        return p.index == index && SameResourceType(type, p.GetResourceType());
    }));
}

// Types whose pending changes are counted per resource, besides ports and input alphas.
bool CountsPerResource(std::uint8_t type) {
    // A type that is not listed still gets a per-type count in CountPendingChanges; it only lacks
    // the count for the single resource.
    switch (type) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 9:
    case 12:
    case 13:
    case 14:
    case 32:
    case 33:
    case 55:
    case 59:
    case 64: return true;
    default: return false;
    }
}

// The request with an input-alpha entry after every port entry: a port's
// name and its input alpha go (or are dropped) together.
ChangeRequest WithInputAlphas(const ChangeRequest& request) {
    // Works on a copy because ClearChanges still reads the type and the resource list of the
    // original request.
    ChangeRequest copy(request.GetType());
    for (const auto& entry : request.GetResource()) {
        copy.GetResource().push_back(entry);
        // A request for port 7 ends up with two entries, Port 7 and InputAlpha 7. An empty
        // resource list stays empty, so its meaning does not change.
        if (entry.GetResourceType() == Types::Port)
            copy.GetResource().emplace_back(0, Types::InputAlpha, entry.GetResourceIndex());
    }
    return copy;
}

// The 0 is the matrix index: the duplicates converted here are reported as resources of matrix 0.
std::vector<Resource> ToResources(const Model::Function::Results& models) {
    std::vector<Resource> resources;
    resources.reserve(models.size());
    for (const auto& model : models) resources.push_back(Model::FunctionModelToResource(model, 0));
    return resources;
}

} // namespace

// ---- resource list -----------------------------------------------------------------------------

std::unique_ptr<QuenbyMessages::ResourceListResponse> ResourceHandler::ProcessResourceList(int timeoutSeconds) {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    // Every request subscribes again; unsubscribe or close releases each.
    GetSession().SubscribeFunctions();
    // A negative timeout counts as 0, so -5 does not reach the wait. When the wait fails, the
    // error is reported only if the functions are still not ready; otherwise the caller just gets
    // null.
    if (!configuration->waitForFunctions(std::max(timeoutSeconds, 0))) {
        if (!configuration->areFunctionsReady()) ReportNotPopulated("  Error: Function list not yet populated...");
        return nullptr;
    }
    std::vector<Model::ResourceData> data;
    configuration->collectResources(data);
    std::vector<Resource> resources;
    resources.reserve(data.size());
    for (const auto& entry : data) {
        const auto& s = entry.settings;
        // The five scroll and latch flags are matched by position, so their order here has to
        // follow the parameter type.
        resources.push_back(Model::FunctionModelToResourceWithSupport(
            entry.function, entry.matrixIndex,
            {s.localScroll, s.trunkScroll, s.tesselEditScroll, s.tramselScroll, s.latchDisable}));
    }
    auto response = std::make_unique<QuenbyMessages::ResourceListResponse>();
    response->SetResource(std::move(resources));
    return response;
}

// ---- changes, resets ------------------------------------------------------------------------------

namespace {

// Takes the pairs by value so that each model can be moved into its item instead of copied.
std::vector<Model::ResourceChangeEntry> ToItems(std::vector<Model::FunctionChangePair> pairs) {
    std::vector<Model::ResourceChangeEntry> items;
    items.reserve(pairs.size());
    for (auto& pair : pairs) items.emplace_back(pair.matrixIndex, std::move(pair.model));
    return items;
}

} // namespace

std::unique_ptr<ResourceChangeResponse>
ResourceHandler::ProcessResourceChange(const QuenbyMessages::ResourceChangeRequest& request) {
    // With an empty item list nothing is applied. RespondToChange looks the configuration up again
    // and answers either with kNoConfiguration or with the current pending counts and no changes.
    if (ClientConfigWhenReady() == nullptr) return RespondToChange({}, false, false, false);
    // The first flag is false because this is no import, so an item that changes nothing still
    // appears in the reply.
    return RespondToChange(ToItems(Model::ResourcesToFunctionChanges(request.GetResource())), false, false, false);
}

std::unique_ptr<ResourceChangeResponse>
ResourceHandler::ProcessResourceReset(const QuenbyMessages::ResourceResetRequest& request) {
    const Model::IntercomConfiguration* configuration = ClientConfigWhenReady();
    if (configuration == nullptr) return RespondToChange({}, false, false, false);
    bool tarnel = false;
    {
        // The lock covers only the capability read. It is released before RespondToChange, which
        // takes the lock itself for each item.
        const auto guard = configuration->lock();
        tarnel = configuration->capabilities().isTarnelIntercom();
    }
    // A reset is carried out as an ordinary change: the reset models pass the same validation and
    // action history as edited ones.
    return RespondToChange(ToItems(Model::MakeResetChanges(request.GetResource(), tarnel)), false, false, false);
}

// ---- workbooks -------------------------------------------------------------------------------------

std::unique_ptr<ResourceChangeResponse>
ResourceHandler::ProcessImportExcel(const QuenbyMessages::ImportExcelRequest& request, std::uint64_t maximumSize) {
    const auto& contents = request.GetFileContents();
    // The size is checked before the configuration is looked up or the workbook is parsed. With a
    // maximum of 1000 bytes, a file of 1000 is accepted, and files of 0 or 1001 are refused with
    // kFileSizeRefused.
    if (contents.empty() || contents.size() > maximumSize) {
        Warn("  Error: File contents empty or exceeds maximum size.");
        auto response = std::make_unique<ResourceChangeResponse>();
        response->SetResult(kFileSizeRefused);
        return response;
    }
    const Model::IntercomConfiguration* configuration = ClientConfigWhenReady();
    if (configuration == nullptr) return RespondToChange({}, true, false, false);
    // Filled by the importer with the cells it passed over, and merged into the reply at the end.
    std::vector<ExcelSkippedCell> skipped;
    auto items = ToItems(ExcelUtility::ImportResourcesFromExcel(contents, *configuration, &skipped));
    std::unique_ptr<ResourceChangeResponse> response;
    // No usable record gives kUnreadableFile and applies nothing, but the skipped cells are still
    // reported below.
    if (items.empty()) {
        Warn("  Error: Unable to retrieve any records from file.");
        response = std::make_unique<ResourceChangeResponse>();
        response->SetResult(kUnreadableFile);
    } else {
        response = RespondToChange(std::move(items), true, request.GetForceASCIIToUppercase(),
                                   request.GetForceUnicodeToUppercase());
    }
    // Has to follow RespondToChange: it looks for existing entries in the finished reply, and its
    // pending counts should include what the import has just applied.
    ReportSkippedCells(*response, skipped, *configuration);
    return response;
}

// Each cell the workbook held a name or description in as something else than
// text joins its resource's change results, so the desktop lists it with the
// other warnings of the import; a resource that has no entry yet gets one of
// its address alone, which changes nothing there.
void ResourceHandler::ReportSkippedCells(ResourceChangeResponse& response, const std::vector<ExcelSkippedCell>& skipped,
                                         const Model::IntercomConfiguration& configuration) {
    if (skipped.empty()) return;
    // One preview serves all cells, as nothing in the loop changes the configuration.
    Model::PreviewChangeItems preview;
    configuration.generatePreviewItems(preview);
    auto& changes = response.GetResourceChange();
    for (const ExcelSkippedCell& cell : skipped) {
        // Finds the entry by its full address in matrix 0. When two cells of one resource were
        // skipped, the second finds the entry added for the first, so the resource is listed once
        // with two results.
        auto entry = std::find_if(changes.begin(), changes.end(), [&](const auto& change) {
            const Resource& resource = change.GetResource();
            return resource.GetMatrixIndex() == 0 && resource.GetResourceType() == cell.functionType &&
                   resource.GetResourceIndex() == cell.functionIndex;
        });
        if (entry == changes.end()) {
            // The new entry did not go through SetResultPendingCounts, so its count is set here.
            // The iterator is taken from emplace because growing the container can invalidate the
            // earlier one.
            entry = changes.emplace(changes.end(), Resource(cell.functionIndex, 0, cell.functionType));
            entry->SetPendingChangeCount(PendingOf(preview, cell.functionType, cell.functionIndex));
        }
        entry->GetChangeResult().emplace_back(cell.field, kNotImported);
    }
    // Only a result with nothing to report is raised to a warning. Stronger results such as
    // kInvalid, kNoConfiguration or kUnreadableFile are kept.
    if (response.GetResult() == kNothingReported) response.SetResult(kAppliedWithWarnings);
}

std::unique_ptr<QuenbyMessages::ExportExcelResponse> ResourceHandler::ProcessExportExcel(int timeoutSeconds) {
    auto response = std::make_unique<QuenbyMessages::ExportExcelResponse>();
    // Checked ahead of the list so that a lacking configuration can be told apart from a list that
    // did not arrive in time.
    const Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) {
        response->SetResult(kExportNoConfiguration);
        return response;
    }
    // Uses the same path as a list request, so an export also waits for the functions and adds a
    // function subscription.
    const auto list = ProcessResourceList(timeoutSeconds);
    if (!list) {
        response->SetResult(kExportNoData);
        return response;
    }
    response->SetFileContents(ExcelUtility::ExportResourceList(*list, *configuration));
    // Empty contents are the sign that the workbook could not be written.
    response->SetResult(response->GetFileContents().empty() ? kExportSerializationFailure : kExported);
    return response;
}

// The items are taken by value because applying them edits the list: unchanged import items are
// removed and colliding resources are appended. The reply must therefore be built after
// ApplyResourceChange.
std::unique_ptr<ResourceChangeResponse>
ResourceHandler::RespondToChange(Items items, bool import, bool forceAsciiUppercase, bool forceUnicodeUppercase) {
    auto response = std::make_unique<ResourceChangeResponse>();
    response->SetResult(kNothingReported);
    Model::IntercomConfiguration* configuration = RequireClientConfig();
    if (configuration == nullptr) {
        response->SetResult(kNoConfiguration);
        return response;
    }
    response->SetResult(ApplyResourceChange(*configuration, items, import, forceAsciiUppercase, forceUnicodeUppercase));
    // Refused items are included too, with their warnings as change results.
    for (const auto& item : items) {
        auto& change = response->GetResourceChange().emplace_back(
            Model::FunctionModelToResource(item.model, static_cast<std::uint8_t>(item.matrixIndex)));
        for (const auto& warning : item.warnings) change.GetChangeResult().emplace_back(warning.field, warning.code);
    }
    // Counted after the changes are applied, so the numbers include them. SetResultPendingCounts
    // then needs the entries added by the loop above, since it only fills in entries that exist.
    const PendingCounts counts = CountPendingChanges(*configuration, items);
    SetResultPendingCounts(*response, counts);
    WriteChangeStatistics(response->GetChangeStatistics(), counts);
    return response;
}

// Validates and applies the items one by one, so a refused item does not stop the ones after it.
// Returns the overall result and leaves in the list exactly what the reply should show.
int ResourceHandler::ApplyResourceChange(Model::IntercomConfiguration& configuration, Items& items, bool import,
                                         bool forceAsciiUppercase, bool forceUnicodeUppercase) {
    int result = kNothingReported;
    Model::Function::Texts oldAlphas;
    Model::Function::Texts oldTrunkedAlphas;
    for (auto item = items.begin(); item != items.end();) {
        ValidateResourceChange(configuration, *item);
        // A refused item stays in the list for the reply but never reaches an action. Its model
        // has been cut down to the address, so it adds no names to the duplicate search either.
        if (!item->warnings.empty()) {
            result = kInvalid;
            ++item;
            continue;
        }
        const std::uint8_t type = item->model.functionType();
        const std::uint16_t index = item->model.functionIndex();
        logStream().information() << "  Applying ResourceChange (Type=" << Tessel::Model::functionTypeText(type)
                                  << ", Index=" << index << ")" << std::endl;
        std::shared_ptr<ResourceChangeAction> action;
        {
            const auto guard = configuration.lock();
            // Relies on the validation above, which refuses the item when matrix 0 or its list for
            // this type is null. The function is created if the index is in range but not present
            // yet.
            Model::Function& function = configuration.matrix(0)->GetFunctionList(type)->getOrCreateFunction(index);
            if (duplicateTracking_) {
                // The current texts must be saved before the action runs, or the names being given
                // up would be lost to the collision search. Only sizes the item sets are saved;
                // the others keep their names.
                for (std::uint8_t size = 1; size <= kResourceAlphaSizes; ++size) {
                    if (item->model.alpha(size).text.isSet()) oldAlphas.push_back(function.alpha(size).text.value());
                    if (item->model.trunkedAlpha(size).text.isSet())
                        oldTrunkedAlphas.push_back(function.trunkedAlpha(size).text.value());
                }
            }
            action = std::make_shared<ResourceChangeAction>(function, *item, import, forceAsciiUppercase,
                                                            forceUnicodeUppercase);
        }
        // The item had no warnings on the way in, so any found now were added while the action was
        // constructed.
        if (!item->warnings.empty()) result = kAppliedWithWarnings;
        // The action runs through the history after the model lock is released. An action without
        // effect is not recorded there.
        if (action->IsChanged()) {
            GetActionHistory().Execute(action);
        } else if (item->warnings.empty() && import) {
            // An import reports only what it changed.
            item = items.erase(item);
            continue;
        }
        // Advanced by hand because erase already returns the next item; stepping in the loop
        // header would skip one after each removal.
        ++item;
    }
    if (duplicateTracking_) {
        // Sorting comes first because unique drops only neighbouring repeats: B, A, B becomes A,
        // B, B and then A, B.
        for (auto* texts : {&oldAlphas, &oldTrunkedAlphas}) {
            std::sort(texts->begin(), texts->end());
            texts->erase(std::unique(texts->begin(), texts->end()), texts->end());
        }
        CollectDuplicateChanges(configuration, items, oldAlphas, oldTrunkedAlphas);
    }
    return result;
}

// Adds a warning for each check that fails, so one item can carry several. An item with no
// warnings afterwards may be applied.
void ResourceHandler::ValidateResourceChange(const Model::IntercomConfiguration& configuration,
                                             Model::ResourceChangeEntry& item) const {
    const auto guard = configuration.lock();
    const int type = item.model.functionType();
    const Model::VizedoMatrix* matrix0 = configuration.matrix(0);
    // Only matrix 0 can be changed.
    if (item.matrixIndex != 0) item.warnings.push_back({kMatrixParam, kInvalidTypeOrIndexes});
    if (type == Types::SPCL || type == Types::MatrixName || type == Types::LookupAlpha || type >= kFirstUnlistedType ||
        matrix0 == nullptr || matrix0->GetFunctionList(static_cast<std::uint8_t>(type)) == nullptr)
        item.warnings.push_back({kTypeParam, kInvalidTypeOrIndexes});
    // The index is checked against the item's own matrix and only when that list exists. A list
    // with a function count of 10 accepts indexes 0 to 9.
    const Model::VizedoMatrix* matrix = configuration.matrix(static_cast<std::uint8_t>(item.matrixIndex));
    const Model::FunctionList* list =
        matrix != nullptr ? matrix->GetFunctionList(static_cast<std::uint8_t>(type)) : nullptr;
    if (list != nullptr && item.model.functionIndex() >= list->functionCount())
        item.warnings.push_back({kIndexParam, kInvalidTypeOrIndexes});
    // A refused item reports its address and results only.
    if (!item.warnings.empty()) item.model = FunctionModel(item.model.functionType(), item.model.functionIndex());
}

// Finds the resources whose collisions are affected by the names this batch gave up or took, and
// appends them to the items. It must run after the actions, with the old texts saved before them.
void ResourceHandler::CollectDuplicateChanges(Model::IntercomConfiguration& configuration, Items& items,
                                              const Model::Function::Texts& oldAlphas,
                                              const Model::Function::Texts& oldTrunkedAlphas) {
    Model::VizedoMatrix* matrix0 = configuration.matrix(0);
    if (matrix0 == nullptr) return;
    // Gathered separately because appending to the items inside the loop would invalidate its
    // iteration.
    Model::Function::Results collected;
    for (auto& item : items) {
        const auto alphas = Model::SortedAlphaTexts(item.model);
        const auto trunked = Model::SortedTrunkedAlphaTexts(item.model);
        // Items that set no text, refused ones among them, cannot cause a collision.
        if (alphas.empty() && trunked.empty()) continue;
        Model::FunctionList* list = matrix0->GetFunctionList(item.model.functionType());
        Model::Function* function = list != nullptr ? list->function(item.model.functionIndex()) : nullptr;
        if (function == nullptr) continue;
        // The old texts are those of the whole batch, while the new ones belong to this item
        // alone.
        if (!alphas.empty()) matrix0->CollectAlphaCollisions(collected, *function, item.model, oldAlphas, alphas);
        if (!trunked.empty())
            matrix0->CollectTrunkAlphaCollisions(collected, *function, item.model, oldTrunkedAlphas, trunked);
    }
    // These entries are added after the apply loop, so they are reported and counted but not
    // validated or executed as changes.
    for (auto& model : collected) items.emplace_back(0, std::move(model));
}

// ---- pending counts -------------------------------------------------------------------------------

ResourceHandler::PendingCounts ResourceHandler::CountPendingChanges(const Model::IntercomConfiguration& configuration,
                                                                    const Items& items) const {
    // All counts come from this single preview, so the totals and the partial counts agree with
    // each other.
    Model::PreviewChangeItems preview;
    configuration.generatePreviewItems(preview);
    PendingCounts counts;
    counts.total = static_cast<int>(preview.size());
    counts.nameItems = static_cast<int>(std::count_if(
        preview.begin(), preview.end(), [](const Model::PreviewChangeItem& p) { return p.itemType == kNameItem; }));
    const auto countWhere = [&](auto&& predicate) {
        return static_cast<int>(std::count_if(preview.begin(), preview.end(), predicate));
    };
    for (const auto& item : items) {
        // Preview counts are looked up by type and index alone, so items addressed to another
        // matrix are left out.
        if (item.matrixIndex != 0) continue;
        const std::uint8_t type = item.model.functionType();
        const std::uint16_t index = item.model.functionIndex();
        if (IsPortType(type) || CountsPerResource(type)) {
            // Keyed by the item's own type: a port and its input alpha get two entries with the
            // same count. A repeated address keeps its first entry.
            counts.perResource.try_emplace({type, index}, PendingOf(preview, type, index));
        }
        // Per type, by contrast, the two share the Port key, so their changes are not listed
        // twice.
        const std::uint8_t typeKey = type == Types::InputAlpha ? std::uint8_t{Types::Port} : type;
        // Counts the name items of the whole type, not only those of the resources in this reply.
        counts.perType.try_emplace(typeKey, countWhere([&](const Model::PreviewChangeItem& p) {
                                       return p.itemType == kNameItem && SameResourceType(type, p.functionType);
                                   }));
    }
    return counts;
}

// Gives each count to the first entry with that address. If a resource was both edited and
// appended as a collision, the edited entry comes first and carries the count.
void ResourceHandler::SetResultPendingCounts(ResourceChangeResponse& response, const PendingCounts& counts) {
    auto& changes = response.GetResourceChange();
    for (const auto& [address, count] : counts.perResource) {
        const auto& [type, index] = address;
        const auto first = std::find_if(changes.begin(), changes.end(), [&](const auto& change) {
            const Resource& resource = change.GetResource();
            return resource.GetMatrixIndex() == 0 && resource.GetResourceType() == type &&
                   resource.GetResourceIndex() == index;
        });
        if (first != changes.end()) first->SetPendingChangeCount(count);
    }
}

// The two totals cover the whole configuration, while the per-type and per-resource figures cover
// only what the items touched.
void ResourceHandler::WriteChangeStatistics(QuenbyMessages::Data::ChangeStatistics& statistics,
                                            const PendingCounts& counts) {
    statistics.SetPendingChangeCount(counts.total);
    statistics.SetNameEditorChangeCount(counts.nameItems);
    for (const auto& [type, count] : counts.perType) statistics.GetResourceTypeChanges().emplace_back(type, count);
    for (const auto& [address, count] : counts.perResource) {
        const auto& [type, index] = address;
        statistics.GetOrAddResourceChange(type, index).SetPendingChangeCount(count);
    }
}

// ---- duplicate names ------------------------------------------------------------------------------

std::unique_ptr<QuenbyMessages::DuplicateAlphaCheckResponse>
ResourceHandler::ProcessDuplicateAlphaCheck(const QuenbyMessages::DuplicateAlphaCheckRequest& request) {
    const Model::IntercomConfiguration* configuration = GetClientConfig();
    if (configuration == nullptr) return std::make_unique<QuenbyMessages::DuplicateAlphaCheckResponse>(request);
    // A check of one resource leaves duplicate tracking as it is.
    if (request.GetResource()) return CheckResourceDuplicates(*configuration, request);
    // A client that has been given the full list needs it kept current, so later changes through
    // this handler also report affected collisions.
    duplicateTracking_ = true;
    return ListAllDuplicateAlphas(*configuration);
}

std::unique_ptr<QuenbyMessages::DuplicateAlphaCheckResponse>
ResourceHandler::CheckResourceDuplicates(const Model::IntercomConfiguration& configuration,
                                         const QuenbyMessages::DuplicateAlphaCheckRequest& request) {
    auto response = std::make_unique<QuenbyMessages::DuplicateAlphaCheckResponse>(request);
    // The check runs on a converted model and applies nothing to the configuration.
    FunctionModel model = Model::ResourceToFunctionChange(*request.GetResource()).model;
    for (std::uint8_t size = 1; size <= kResourceAlphaSizes; ++size) {
        for (auto* entry : {&model.alpha(size), &model.trunkedAlpha(size)}) {
            // Each text that is set starts out as not duplicate before the checks receive the
            // model. Unset texts are left alone.
            if (entry->text.isSet()) entry->isDuplicate = false;
        }
    }
    Model::Function::Results found;
    if (const auto texts = Model::SortedAlphaTexts(model); !texts.empty())
        configuration.checkDuplicateAlphas(found, model, texts);
    if (const auto texts = Model::SortedTrunkedAlphaTexts(model); !texts.empty())
        configuration.checkDuplicateAlphasReduced(found, model, texts);
    // A resource does not count as its own duplicate. When type 3, index 7 is checked, a match on
    // 3/7 is dropped and one on 3/8 is kept.
    std::erase_if(found, [&](const FunctionModel& other) {
        return other.functionType() == model.functionType() && other.functionIndex() == model.functionIndex();
    });
    // Converted after the checks, so the reply carries the model in its final state.
    response->SetResource(Model::FunctionModelToResource(model, 0));
    response->SetDuplicate(ToResources(found));
    return response;
}

std::unique_ptr<QuenbyMessages::DuplicateAlphaCheckResponse>
ResourceHandler::ListAllDuplicateAlphas(const Model::IntercomConfiguration& configuration) {
    auto response = std::make_unique<QuenbyMessages::DuplicateAlphaCheckResponse>();
    // Without matrix 0 the reply is still sent, with no duplicates set.
    if (Model::VizedoMatrix* matrix0 = configuration.matrix(0))
        response->SetDuplicate(ToResources(matrix0->FindDuplicateAlphas()));
    return response;
}

// ---- apply and clear --------------------------------------------------------------------------------

void ResourceHandler::CommitChanges(QuenbyMessages::ChangeResponse& response, const ChangeRequest& request) {
    // Without a configuration or matrix 0 the response is left untouched.
    Model::IntercomConfiguration* configuration = GetClientConfig();
    Model::VizedoMatrix* matrix0 = configuration != nullptr ? configuration->matrix(0) : nullptr;
    if (matrix0 == nullptr) return;
    // Used for both the read and the discard below, so that the two select the same changes.
    const ChangeRequest covered = WithInputAlphas(request);
    auto& statistics = response.GetChangeStatistics();
    for (const auto& [type, constList] : matrix0->functionLists()) {
        if (!covered.CoversFunctionType(type)) continue;
        // The map is walked through const lists, so the modifiable one is fetched by type.
        Model::FunctionList* list = matrix0->GetFunctionList(type);
        auto changes = list->pendingChanges(covered);
        // A list with nothing pending for this request sends no message and adds no statistics.
        if (!changes) continue;
        // Must come before the send, which moves the changes away.
        for (const auto& [index, function] : changes->functions) statistics.GetOrAddResourceChange(type, index);
        if (Client* client = GetClient()) {
            client->SendMessage(std::make_unique<ArdoComm::FunctionChange>(
                std::make_unique<Tessel::Model::FunctionListModel>(std::move(*changes))));
        }
        // Discarding comes last, since the message is built from the pending changes.
        list->discardPendingChanges(covered);
    }
}

void ResourceHandler::ClearChanges(QuenbyMessages::ChangeResponse& response, const ChangeRequest& request) {
    Model::IntercomConfiguration* configuration = GetClientConfig();
    Model::VizedoMatrix* matrix0 = configuration != nullptr ? configuration->matrix(0) : nullptr;
    if (matrix0 == nullptr) return;
    const ChangeRequest covered = WithInputAlphas(request);
    const int changeType = request.GetType();
    // True for a full clear, and for a resource-specific clear of the name editor that names no
    // resource. In other cases only listed resources are reverted, so an empty list then reverts
    // none.
    const bool everything =
        changeType == static_cast<int>(QuenbyAPI::ChangeType::CLEAR_ALL) ||
        (changeType == static_cast<int>(QuenbyAPI::ChangeType::CLEAR_NAME_EDITOR_RESOURCE_SPECIFIC) &&
         request.GetResource().empty());
    std::vector<Model::FunctionList*> lists;
    std::vector<Model::ResourceChangedEventParameters> reverted;
    {
        // One lock spans reading the revert models and discarding, so no other holder of the lock
        // can alter the pending changes between the two steps.
        const auto guard = configuration->lock();
        for (const auto& [type, constList] : matrix0->functionLists()) {
            if (!covered.CoversFunctionType(type)) continue;
            Model::FunctionList* list = matrix0->GetFunctionList(type);
            // Remembered even if none of its functions is reverted; the discard below applies the
            // request's own selection to it.
            lists.push_back(list);
            for (const auto& [index, function] : list->functions()) {
                if (!everything && !covered.ListsResource(type, index)) continue;
                // Taken before the discard and kept outside the locked block, so the values are
                // still there for the notifications. The 0 is the matrix index.
                reverted.emplace_back(0, function->takeRevertModel());
                response.GetChangeStatistics().GetOrAddResourceChange(type, index);
            }
        }
        // A second pass, so that every revert model has been taken before the first list is
        // discarded.
        for (Model::FunctionList* list : lists) list->discardPendingChanges(covered);
    }
    // The desktop gets the committed values back; raised without the model lock.
    for (auto& parameters : reverted) GetSession().OnResourceChanged(&parameters);
}

} // namespace ArdoVizedo
