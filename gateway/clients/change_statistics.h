#pragma once
// The pending-change counts that change responses carry: in all, in the
// name editor, per resource the response is about and per resource type.
// Plain functions over the configuration's preview items.

#include "api/change_statistics.h"
#include "gateway/model/preview_change_item.h"

#include <utility>

namespace ArdoVizedo {

/// Fills the counts of `statistics` from the configuration's complete list of
/// preview items. Its "resourceChanges" list already names the resources the
/// response concerns; their counts are set (matrix 0 only), and each one's
/// type gets a name-change entry in "resourceTypeChanges" when it has none.
/// Input alphas count with their ports.
void FillChangeStatistics(QuenbyMessages::Data::ChangeStatistics& statistics, const Model::PreviewChangeItems& items);

/// (number of items, number of name-editor items).
std::pair<int, int> CountPreviewItems(const Model::PreviewChangeItems& items);

} // namespace ArdoVizedo
