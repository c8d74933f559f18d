#pragma once
// The desktop program's name and version: what --version prints and the
// start-up log records.

namespace tavro_desktopclient {

inline constexpr char kProgramName[] = "tavro_desktop-application";
inline constexpr char kProgramVersion[] = "1.3.0";

} // namespace tavro_desktopclient
