#pragma once
// Which resource an editor opens with when it shows none yet: the first of
// its resources by alpha when the user sorts by alpha, else the one
// numbered 1. Works on key assignment and assignment group resources alike.
//
// Threads: the main thread only, inside a handler's process(); no state.

#include "desktop/handlers/singletons.h"
#include "desktop/models/alpha_format.h"
#include "desktop/models/application_model.h"
#include "desktop/models/application_settings.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

namespace tavro_desktopclient {

template <class R>
using AlphaOf = QString (R::*)() const;

template <class R>
std::optional<AlphaOf<R>> alphaReaderOf(int format) {
    switch (format) {
    case AlphaFormat::ALPHA_4: return &R::alpha_4;
    case AlphaFormat::ALPHA_6: return &R::alpha_6;
    case AlphaFormat::ALPHA_8: return &R::alpha_8;
    case AlphaFormat::ALPHA_8U: return &R::alpha_8U;
    default: return std::nullopt;
    }
}

// Ascending by the alpha of `format`, compared code unit by code unit (no
// locale, case-sensitive); a format outside 0 to 3 keeps the order.
template <class R>
void sortResourcesByAlpha(QList<R*>& resources, int format) {
    const std::optional<AlphaOf<R>> alpha = alphaReaderOf<R>(format);
    if (!alpha) return;
    std::sort(resources.begin(), resources.end(), [reader = *alpha](const R* a, const R* b) {
        return QString::compare((a->*reader)(), (b->*reader)(), Qt::CaseSensitive) < 0;
    });
}

// `candidate` names the resources sorted by alpha; `first` the one numbered 1.
template <class R>
R* findInitialResource(const dravikclient::EntityContext& context, const std::function<bool(R*)>& candidate,
                       const std::function<bool(R*)>& first) {
    if (!singleton<ApplicationSettings>(&context)->isSortedByAlpha()) return context.find<R>(first);
    QList<R*> resources = context.findAll<R>(candidate);
    sortResourcesByAlpha(resources, singleton<ApplicationModel>(&context)->applicationAlphaLength());
    return resources.isEmpty() ? nullptr : resources.first();
}

} // namespace tavro_desktopclient
