#pragma once
// The intercom's system colours for active talk and listen keys, with the
// view a live intercom then keeps up to date.
//
// Threads: the worker, like every unit; a read waits for the colours (3 seconds).

#include <memory>

#include "gateway/sessions/session_unit.h"

namespace QuenbyMessages {
class ColorResponse;
namespace Data {
class SystemColorsData;
}
} // namespace QuenbyMessages

namespace ArdoVizedo {

namespace Model {
struct IntercomColorModel;
}

// Each colour that is set as "#" and upper-case hexadecimal, at least six digits.
QuenbyMessages::Data::SystemColorsData toSystemColorsData(const Model::IntercomColorModel& colors);

class ColorHandler : public SessionUnit {
public:
    using SessionUnit::SessionUnit;

    // Always an answer; without colours when there is no configuration or they did not come.
    std::unique_ptr<QuenbyMessages::ColorResponse> ProcessColorsRequest();
};

} // namespace ArdoVizedo
