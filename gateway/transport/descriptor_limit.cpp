/*
 * Lifts the process's soft RLIMIT_NOFILE as far as the hard limit permits, and turns a descriptor
 * count into a connection cap.
 */
#include "gateway/transport/descriptor_limit.h"

#include <sys/resource.h>

#include <algorithm>

#include "gateway/transport/receive_budget.h"

namespace ArdoVizedo {

DescriptorLimit RaiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return {};
    DescriptorLimit result;
    result.before = limit.rlim_cur == RLIM_INFINITY ? kDescriptorsWhenUnlimited : limit.rlim_cur;
    result.now = result.before;
    const rlim_t wanted = limit.rlim_max == RLIM_INFINITY ? kDescriptorsWhenUnlimited : limit.rlim_max;
    // An unlimited soft limit is left alone, since setting a finite one would lower it.
    if (limit.rlim_cur != RLIM_INFINITY && wanted > limit.rlim_cur) {
        rlimit raised = limit;
        raised.rlim_cur = wanted;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0) result.now = wanted;
    }
    return result;
}

std::size_t ConnectionCapFor(std::size_t descriptors) {
    // Compared before subtracting, because size_t would wrap: 100 descriptors give 1, and 1024
    // give 896 before the clamp.
    const std::size_t usable = descriptors > kDescriptorsKeptForFiles ? descriptors - kDescriptorsKeptForFiles : 1;
    return std::clamp<std::size_t>(usable, 1, kMaxConnections);
}

} // namespace ArdoVizedo
