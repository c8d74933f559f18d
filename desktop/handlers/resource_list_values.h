#pragma once
// Values the list editors and the list responses agree on with the gateway.

namespace tavro_desktopclient {

// The listen source of an IFB special list that stands for none.
inline constexpr int kNoListenSource = 0xFFFF;
// A special list's relay slots, numbered 0 to 3.
inline constexpr int kRelaySlotCount = 4;

} // namespace tavro_desktopclient
