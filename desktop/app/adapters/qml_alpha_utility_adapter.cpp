/*
 * Keeps one display text, alpha_, in step with a key assignment resource and the settings that
 * choose among its alphas. Every setter ignores an unchanged value, then stores the new one,
 * recomputes the text and emits its own signal last, so alphaChanged comes before it. A change of
 * data in the input alpha list starts the same recomputation. Where no text can be determined, the
 * previous one often stays.
 */
#include "desktop/app/adapters/qml_alpha_utility_adapter.h"

#include "desktop/models/input_alpha_resource.h"
#include "desktop/models/key_assignment_resource.h"
#include "desktop/models/matrix_resource.h"

#include <optional>

using tavro_desktopclient::AlphaFormat;
using tavro_desktopclient::InputAlphaResource;
using tavro_desktopclient::InputAlphaResourceProxyListModel;
using tavro_desktopclient::KeyAssignmentResource;

namespace {

constexpr int pointToPoint = 0;

// The alpha of one format from anything with the four alpha fields; none
// for a format outside the four.
template <class Alphas>
std::optional<QString> alphaOf(const Alphas& alphas, AlphaFormat::Type format, bool unicodeSupported) {
    switch (format) {
    case AlphaFormat::ALPHA_4: return alphas.alpha_4();
    case AlphaFormat::ALPHA_6: return alphas.alpha_6();
    case AlphaFormat::ALPHA_8: return alphas.alpha_8();
    // The Unicode text is used just where it is supported; otherwise this format shows the same
    // text as ALPHA_8.
    case AlphaFormat::ALPHA_8U: return unicodeSupported ? alphas.alpha_8U() : alphas.alpha_8();
    }
    return std::nullopt;
}

} // namespace

KeyAssignmentResource* QmlAlphaUtilityAdapter::keyAssignmentResource() const { return keyAssignmentResource_.data(); }

void QmlAlphaUtilityAdapter::setKeyAssignmentResource(KeyAssignmentResource* resource) {
    if (keyAssignmentResource_.data() == resource) return;
    // Without this, the destruction of the earlier resource would still reach
    // onKeyAssignmentResourceDestroyed and clear the pointer to the new one.
    if (keyAssignmentResource_) disconnect(keyAssignmentResource_.data(), nullptr, this, nullptr);
    keyAssignmentResource_ = resource;
    if (resource)
        connect(resource, &QObject::destroyed, this, &QmlAlphaUtilityAdapter::onKeyAssignmentResourceDestroyed);
    // With a null resource the recomputation returns at once, so alpha_ keeps its last text while
    // keyAssignmentResourceChanged is still emitted.
    onInputAlphasChanged();
    emit keyAssignmentResourceChanged();
}

void QmlAlphaUtilityAdapter::setMatrixResourceIndex(int index) {
    if (matrixResourceIndex_ == index) return;
    matrixResourceIndex_ = index;
    onInputAlphasChanged();
    emit matrixResourceIndexChanged();
}

void QmlAlphaUtilityAdapter::setAlphaFormat(AlphaFormat::Type format) {
    if (alphaFormat_ == format) return;
    alphaFormat_ = format;
    onInputAlphasChanged();
    emit alphaFormatChanged();
}

InputAlphaResourceProxyListModel* QmlAlphaUtilityAdapter::inputAlphas() const { return inputAlphas_.data(); }

void QmlAlphaUtilityAdapter::setInputAlphas(InputAlphaResourceProxyListModel* inputAlphas) {
    if (inputAlphas_.data() == inputAlphas) return;
    // Ends the updates from the earlier list, whose changes no longer concern the text.
    if (inputAlphas_) disconnect(inputAlphas_.data(), nullptr, this, nullptr);
    inputAlphas_ = inputAlphas;
    if (inputAlphas)
        connect(inputAlphas, &InputAlphaResourceProxyListModel::dataChanged, this,
                &QmlAlphaUtilityAdapter::onInputAlphasChanged);
    onInputAlphasChanged();
    emit inputAlphasChanged();
}

void QmlAlphaUtilityAdapter::setUseInputAlpha(bool use) {
    if (useInputAlpha_ == use) return;
    useInputAlpha_ = use;
    onInputAlphasChanged();
    emit useInputAlphaChanged();
}

void QmlAlphaUtilityAdapter::setUnicodeSupported(bool supported) {
    if (unicodeSupported_ == supported) return;
    unicodeSupported_ = supported;
    onInputAlphasChanged();
    emit unicodeSupportedChanged();
}

// Drops the pointer without recomputing or emitting, so the last text stays. Setting a null
// resource afterwards counts as unchanged and emits nothing.
void QmlAlphaUtilityAdapter::onKeyAssignmentResourceDestroyed() { keyAssignmentResource_.clear(); }

void QmlAlphaUtilityAdapter::onInputAlphasChanged() {
    const KeyAssignmentResource* resource = keyAssignmentResource_.data();
    if (resource == nullptr || resource->matrixResource() == nullptr) return;
    std::optional<QString> text;
    // The list is consulted for a resource at matrix index 0 whose role is 0. With any other, the
    // resource's own alphas are shown even when useInputAlpha_ is on.
    if (useInputAlpha_ && resource->matrixResource()->matrixIndex() == 0 && resource->role() == pointToPoint) {
        if (!inputAlphas_ || inputAlphas_->rowCount() == 0) return;
        const InputAlphaResource* match = nullptr;
        // The first entry with the resource's keyAssignmentIndex wins; later ones with the same
        // index are not looked at.
        for (const auto& entity : inputAlphas_->getSourceList()) {
            const auto* input = qobject_cast<const InputAlphaResource*>(entity.get());
            if (input != nullptr && input->keyAssignmentIndex() == resource->keyAssignmentIndex()) {
                match = input;
                break;
            }
        }
        // No match leaves alpha_ as it was; it does not fall back to the resource's own alphas.
        if (match == nullptr) return;
        text = alphaOf(*match, alphaFormat_, unicodeSupported_);
        if (!text) return;
    } else {
        // A format outside the four gives an empty text here, whereas the branch above keeps the
        // old text.
        text = alphaOf(*resource, alphaFormat_, unicodeSupported_).value_or(QString());
    }
    // Several setters may run in a row and lead to the same text; alphaChanged is emitted just
    // when the text differs.
    if (*text == alpha_) return;
    alpha_ = *text;
    emit alphaChanged();
}
