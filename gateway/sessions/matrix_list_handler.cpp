#include "gateway/sessions/matrix_list_handler.h"

#include "api/query_messages.h"
#include "gateway/model/intercom_configuration.h"
#include "protocol/model/enumerations.h"

namespace ArdoVizedo {

namespace {

constexpr std::uint8_t kMatrixName = 7;
constexpr std::uint8_t kAlphaSizes = 4;

bool HasAnyName(const Model::Function& function) {
    for (const Model::Function* f = &function; f != nullptr; f = f->base()) {
        for (std::uint8_t size = 1; size <= kAlphaSizes; ++size) {
            const auto& text = f->ownAlpha(size).text;
            if (text.isSet() && !text.value().empty()) return true;
        }
    }
    return false;
}

} // namespace

std::unique_ptr<QuenbyMessages::MatrixListResponse> MatrixListHandler::ProcessMatrixListRequest() {
    Model::IntercomConfiguration* configuration = RequireClientConfigOrTimeout();
    if (configuration == nullptr) return nullptr;
    if (!configuration->waitForIntercomName()) {
        ReportNotPopulated("  Error: Matrix list not yet populated...");
        return nullptr;
    }
    auto response = std::make_unique<QuenbyMessages::MatrixListResponse>();
    const auto guard = configuration->lock();
    const Model::VizedoMatrix* matrix0 = configuration->matrix(0);
    const Model::FunctionList* names = matrix0 != nullptr ? matrix0->GetFunctionList(kMatrixName) : nullptr;
    if (names == nullptr) return response;
    const std::uint32_t count = names->functionCount();
    for (std::uint32_t index = 0; index < count; ++index) {
        const Model::Function* function = names->function(static_cast<std::uint16_t>(index));
        if (function == nullptr) continue;
        if (auto info = ToMatrixInfo(*function)) response->GetMatrices().push_back(std::move(*info));
    }
    return response;
}

std::optional<QuenbyMessages::Data::MatrixInfo> MatrixListHandler::ToMatrixInfo(const Model::Function& function) {
    if (!HasAnyName(function)) return std::nullopt;
    QuenbyMessages::Data::MatrixInfo info(function.index());
    for (std::uint8_t size = 1; size <= kAlphaSizes; ++size) {
        const auto& text = function.alpha(size).text;
        if (text.isSet()) info.GetAlphas().SetAlpha(size, text.value());
    }
    return info;
}

QuenbyMessages::Data::MatrixInfo MatrixListHandler::MakeMatrixInfo(std::uint8_t matrixIndex,
                                                                   const Tessel::Model::FunctionModel& function) {
    QuenbyMessages::Data::MatrixInfo info(matrixIndex);
    for (std::uint8_t size = 1; size <= kAlphaSizes; ++size) {
        const auto& text = function.alpha(size).text;
        if (text.isSet()) info.GetAlphas().SetAlpha(size, text.value());
    }
    return info;
}

} // namespace ArdoVizedo
