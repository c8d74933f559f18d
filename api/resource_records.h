#pragma once
// Names (alphas) and resource records: the unit in which names travel.

#include <optional>
#include <string>
#include <vector>

#include "api/tavro_message.h"

namespace QuenbyMessages {

// Alpha size codes pick one form: 1 alpha4, 2 alpha6, 3 alpha8, 4 alpha8U (any other code: alpha4).
enum class AlphaSize : int { Alpha4 = 1, Alpha6 = 2, Alpha8 = 3, Alpha8U = 4 };

struct AlphaEntry {
    std::optional<std::string> text;
    std::optional<bool> isDuplicate;

    bool operator==(const AlphaEntry&) const = default;
};

class AlphaSet {
public:
    AlphaSet() = default;
    explicit AlphaSet(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);
    // Replaces the whole set by the one read from `value`, only when it is an object.
    bool ReadFrom(const Json::Value& value);

    const AlphaEntry& GetAlpha4() const { return alpha4_; }
    const AlphaEntry& GetAlpha6() const { return alpha6_; }
    const AlphaEntry& GetAlpha8() const { return alpha8_; }
    const AlphaEntry& GetAlpha8U() const { return alpha8U_; }
    void SetAlpha4(const std::string& text) { alpha4_.text = text; }
    void SetAlpha6(const std::string& text) { alpha6_.text = text; }
    void SetAlpha8(const std::string& text) { alpha8_.text = text; }
    void SetAlpha8U(const std::string& text) { alpha8U_.text = text; }

    AlphaEntry& GetAlpha(int alphaSize);
    const AlphaEntry& GetAlpha(int alphaSize) const;
    void SetAlpha(int alphaSize, const std::string& text) { GetAlpha(alphaSize).text = text; }

    bool operator==(const AlphaSet&) const = default;

private:
    AlphaEntry alpha4_, alpha6_, alpha8_, alpha8U_;
};

namespace Data {

class MatrixInfo {
public:
    MatrixInfo() = default;
    explicit MatrixInfo(int matrixIndex) : matrixIndex_(matrixIndex) {}
    explicit MatrixInfo(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetMatrixIndex() const { return matrixIndex_; }
    void SetMatrixIndex(int value) { matrixIndex_ = value; }
    AlphaSet& GetAlphas() { return alphas_; }
    const AlphaSet& GetAlphas() const { return alphas_; }
    void SetAlphas(const AlphaSet& value) { alphas_ = value; }
    const AlphaEntry& GetAlpha(int alphaSize) const { return alphas_.GetAlpha(alphaSize); }

    bool operator==(const MatrixInfo&) const = default;

private:
    int matrixIndex_ = 0;
    AlphaSet alphas_;
};

class Resource {
public:
    Resource() = default;
    Resource(int resourceIndex, int matrixIndex, int resourceType)
        : resourceIndex_(resourceIndex), matrixIndex_(matrixIndex), resourceType_(resourceType) {}
    explicit Resource(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetResourceIndex() const { return resourceIndex_; }
    void SetResourceIndex(int value) { resourceIndex_ = value; }
    int GetMatrixIndex() const { return matrixIndex_; }
    void SetMatrixIndex(int value) { matrixIndex_ = value; }
    int GetResourceType() const { return resourceType_; }
    void SetResourceType(int value) { resourceType_ = value; }
    const AlphaSet& GetAlphas() const { return alphas_; }
    AlphaSet& GetAlphas() { return alphas_; }
    void SetAlphas(const AlphaSet& value) { alphas_ = value; }
    const AlphaSet& GetTrunkedAlphas() const { return trunkedAlphas_; }
    AlphaSet& GetTrunkedAlphas() { return trunkedAlphas_; }
    void SetTrunkedAlphas(const AlphaSet& value) { trunkedAlphas_ = value; }
    const AlphaEntry& GetAlpha(int alphaSize) const { return alphas_.GetAlpha(alphaSize); }
    const AlphaEntry& GetTrunkedAlpha(int alphaSize) const { return trunkedAlphas_.GetAlpha(alphaSize); }
    const std::optional<std::string>& GetDescription() const { return description_; }
    void SetDescription(const std::string& value) { description_ = value; }
    const std::optional<std::string>& GetDescriptionEx() const { return descriptionEx_; }
    void SetDescriptionEx(const std::string& value) { descriptionEx_ = value; }
    const std::optional<EnabledFlag>& GetScrollLocal() const { return scrollLocal_; }
    void SetScrollLocal(const EnabledFlag& value) { scrollLocal_ = value; }
    const std::optional<EnabledFlag>& GetScrollTrunk() const { return scrollTrunk_; }
    void SetScrollTrunk(const EnabledFlag& value) { scrollTrunk_ = value; }
    const std::optional<EnabledFlag>& GetScrollTesselEdit() const { return scrollTesselEdit_; }
    void SetScrollTesselEdit(const EnabledFlag& value) { scrollTesselEdit_ = value; }
    const std::optional<EnabledFlag>& GetScrollTramselTovin() const { return scrollTramselTovin_; }
    void SetScrollTramselTovin(const EnabledFlag& value) { scrollTramselTovin_ = value; }
    const std::optional<EnabledFlag>& GetLatch() const { return latch_; }
    void SetLatch(const EnabledFlag& value) { latch_ = value; }
    const std::optional<std::string>& GetTextColor() const { return textColor_; }
    void SetTextColor(const std::string& value) { textColor_ = value; }
    const std::optional<std::string>& GetBackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const std::string& value) { backgroundColor_ = value; }
    bool GetNullified() const { return nullified_; }
    void SetNullified(bool value) { nullified_ = value; }

    bool operator==(const Resource&) const = default;

private:
    int resourceIndex_ = -1;
    int matrixIndex_ = -1;
    int resourceType_ = 255;
    AlphaSet alphas_;
    AlphaSet trunkedAlphas_;
    std::optional<std::string> description_;
    std::optional<std::string> descriptionEx_;
    std::optional<EnabledFlag> scrollLocal_;
    std::optional<EnabledFlag> scrollTrunk_;
    std::optional<EnabledFlag> scrollTesselEdit_;
    std::optional<EnabledFlag> scrollTramselTovin_;
    std::optional<EnabledFlag> latch_;
    std::optional<std::string> textColor_;
    std::optional<std::string> backgroundColor_;
    bool nullified_ = false;
};

} // namespace Data

// One note on a field of a resource change.
class ResourceChangeWarning {
public:
    ResourceChangeWarning() = default;
    ResourceChangeWarning(int param, int warning) : param_(param), warning_(warning) {}
    explicit ResourceChangeWarning(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    int GetParam() const { return param_; }
    void SetParam(int value) { param_ = value; }
    int GetWarning() const { return warning_; }
    void SetWarning(int value) { warning_ = value; }

    bool operator==(const ResourceChangeWarning&) const = default;

private:
    int param_ = 0;
    int warning_ = 0;
};

// One changed resource as the gateway now holds it, with notes.
class ResourceChangeResult {
public:
    ResourceChangeResult() = default;
    explicit ResourceChangeResult(const Data::Resource& resource) : resource_(resource) {}
    explicit ResourceChangeResult(const Json::Value& value) { ReadRecord(value, *this); }
    void ToJson(Json::Value& out) const { WriteRecord(*this, out); }
    void VisitFields(FieldVisitor& v);

    const Data::Resource& GetResource() const { return resource_; }
    const std::optional<int>& GetPendingChangeCount() const { return pendingChangeCount_; }
    void SetPendingChangeCount(int value) { pendingChangeCount_ = value; }
    std::vector<ResourceChangeWarning>& GetChangeResult() { return changeResult_; }
    const std::vector<ResourceChangeWarning>& GetChangeResult() const { return changeResult_; }

    bool operator==(const ResourceChangeResult&) const = default;

private:
    Data::Resource resource_;
    std::optional<int> pendingChangeCount_;
    std::vector<ResourceChangeWarning> changeResult_;
};

} // namespace QuenbyMessages
