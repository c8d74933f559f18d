#pragma once
// Values of API requests are checked at the full width the API library hands
// out, before they are narrowed.

namespace ArdoVizedo::Model {

/// Whether a request's value lies in 0..maximum.
inline bool inRange(int value, int maximum) { return value >= 0 && value <= maximum; }

} // namespace ArdoVizedo::Model
