.pragma library

// The control after (or before) `from` in a dialog's Tab cycle, skipping
// hidden and disabled ones and those `skip` refuses; null when none can take
// the focus. A `from` outside the cycle starts it at its first or last entry.
function next(order, from, forward, skip) {
    const count = order.length;
    let at = order.indexOf(from);
    if (at < 0)
        at = forward ? -1 : count;
    for (let step = 1; step <= count; ++step) {
        const candidate = order[(((at + (forward ? step : -step)) % count) + count) % count];
        if (candidate && candidate.visible && candidate.enabled && !(skip && skip(candidate)))
            return candidate;
    }
    return null;
}

// Set while a quick search hands the keyboard on to a neighbouring key (Tab
// or an arrow in its field, after an assignment): the key reached then opens
// its own quick search, so a row of keys is assigned by typing alone. A key
// reached by an arrow on the key itself only takes the focus.
let movingOnFromQuickSearch = false;

function moveOnFromQuickSearch(step) {
    movingOnFromQuickSearch = true;
    try {
        step();
    } finally {
        movingOnFromQuickSearch = false;
    }
}

function isMovingOnFromQuickSearch() {
    return movingOnFromQuickSearch;
}
