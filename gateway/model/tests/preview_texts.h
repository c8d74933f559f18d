#pragma once
// The texts of preview items, to compare with the expected lines.

#include "gateway/model/preview_change_item.h"

#include <string>
#include <vector>

namespace ArdoVizedo::Model::Testing {

inline std::vector<std::string> texts(const PreviewChangeItems& items) {
    std::vector<std::string> result;
    for (const auto& item : items) result.push_back(item.text);
    return result;
}

} // namespace ArdoVizedo::Model::Testing
