#include "api/resource_records.h"

#include <json/json.h>

namespace QuenbyMessages {

void AlphaSet::VisitFields(FieldVisitor& v) {
    v.AnyText("alpha4", alpha4_.text);
    v.AnyBool("alpha4IsDuplicate", alpha4_.isDuplicate);
    v.AnyText("alpha6", alpha6_.text);
    v.AnyBool("alpha6IsDuplicate", alpha6_.isDuplicate);
    v.AnyText("alpha8", alpha8_.text);
    v.AnyBool("alpha8IsDuplicate", alpha8_.isDuplicate);
    v.AnyText("alpha8U", alpha8U_.text);
    v.AnyBool("alpha8UIsDuplicate", alpha8U_.isDuplicate);
}

bool AlphaSet::ReadFrom(const Json::Value& value) {
    if (!value.isObject()) return false;
    *this = AlphaSet(value);
    return true;
}

AlphaEntry& AlphaSet::GetAlpha(int alphaSize) {
    switch (static_cast<AlphaSize>(alphaSize)) {
    case AlphaSize::Alpha6: return alpha6_;
    case AlphaSize::Alpha8: return alpha8_;
    case AlphaSize::Alpha8U: return alpha8U_;
    default: return alpha4_;
    }
}

const AlphaEntry& AlphaSet::GetAlpha(int alphaSize) const { return const_cast<AlphaSet*>(this)->GetAlpha(alphaSize); }

namespace Data {

void MatrixInfo::VisitFields(FieldVisitor& v) {
    v.Int("matrixIndex", matrixIndex_);
    v.Record("alphas", alphas_);
}

void Resource::VisitFields(FieldVisitor& v) {
    v.Int("resourceIndex", resourceIndex_);
    v.Int("matrixIndex", matrixIndex_);
    v.Int("resourceType", resourceType_);
    v.Record("alphas", alphas_);
    v.Record("trunkedAlphas", trunkedAlphas_);
    v.AnyText("description", description_);
    v.AnyText("descriptionEx", descriptionEx_);
    v.OptionalEnabledFlag("scrollLocal", scrollLocal_);
    v.OptionalEnabledFlag("scrollTrunk", scrollTrunk_);
    v.OptionalEnabledFlag("scrollTesselEdit", scrollTesselEdit_);
    v.OptionalEnabledFlag("scrollTramselTovin", scrollTramselTovin_);
    v.OptionalEnabledFlag("latch", latch_);
    v.AnyText("textColor", textColor_);
    v.AnyText("backgroundColor", backgroundColor_);
    v.Bool("nullified", nullified_);
}

} // namespace Data

void ResourceChangeWarning::VisitFields(FieldVisitor& v) {
    v.StrictInt("param", param_);
    v.StrictInt("warning", warning_);
}

void ResourceChangeResult::VisitFields(FieldVisitor& v) {
    v.OptionalInt("pendingChangeCount", pendingChangeCount_);
    v.Records("changeResult", changeResult_);
    v.Record("resource", resource_, RecordRule::ObjectOrNull);
}

} // namespace QuenbyMessages
