/*
 * Each scale parses its environment variable on its first call and keeps that factor until exit.
 */
#include "gateway/service/test_time_scale.h"

#include <cstdlib>
#include <string>

namespace ArdoVizedo {

double TimeScaleFrom(const char* text) {
    if (text == nullptr || *text == '\0') return 1.0;
    char* end = nullptr;
    const double factor = std::strtod(text, &end);
    // "0.2s" leaves end at the "s" and gives 1; NaN fails both comparisons.
    return *end == '\0' && factor > 0.0 && factor <= 1.0 ? factor : 1.0;
}

double TestTimeScale() {
    static const double factor = TimeScaleFrom(std::getenv("ARDO_TEST_TIME_SCALE"));
    return factor;
}

double TestDataWaitScale() {
    static const double factor = TimeScaleFrom(std::getenv("ARDO_TEST_DATA_WAIT_SCALE"));
    return factor;
}

} // namespace ArdoVizedo
