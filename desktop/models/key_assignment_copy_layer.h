#pragma once

namespace tavro_desktopclient {

// The layerIndex of a KeyAssignmentResourceCopySelection: which of a key's
// assignments the entry stands for. 0 is the key's listen assignment; a talk
// assignment is 1 plus its position in the key's talk list.
enum class KeyAssignmentLayer { Listen, Talk };

constexpr int copySelectionLayerIndex(KeyAssignmentLayer layer, int position) {
    return layer == KeyAssignmentLayer::Talk ? 1 + position : 0;
}

} // namespace tavro_desktopclient
