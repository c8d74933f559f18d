#pragma once
// The API records that the name editor sends for one names table row: the
// resource's record and, for a port with an input name, the input name's
// record, each sent only when something was set on it.
//
// Threads: the main thread only; a value lives for one action.

#include "api/resource_records.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tavro_desktopclient {

class EditNameChangeViewModel;
class InputAlphaResource;
class KeyAssignmentResource;
class NameModel;

const KeyAssignmentResource* ResourceOf(const NameModel& row);
const InputAlphaResource* InputOf(const NameModel& row);

class NameRecords {
public:
    // The input record only when `withInput`, the row is a port and it has
    // an input name.
    NameRecords(const NameModel& row, bool withInput);

    const NameModel& row() const { return row_; }
    bool hasInput() const { return input_.has_value(); }

    // Forms 0 to 3: 4, 6, 8 and 8 Unicode characters.
    void setName(int form, const std::string& text);
    void setInput(int form, const std::string& text);
    void setTrunked(int form, const std::string& text);
    void setDescription(const std::string& text);
    void setDescriptionEx(const std::string& text);
    // Scroll enables 0 to 3: local, remote clients, remote keypanels, Tramsel.
    void setScroll(int which, const QuenbyMessages::Data::EnabledFlag& value);

    // The resource's record when it carries a change, then the input's.
    void appendTo(std::vector<QuenbyMessages::Data::Resource>& records) const;
    // The resource's record in any case, then the input's when changed.
    void appendAddressAndChanges(std::vector<QuenbyMessages::Data::Resource>& records) const;

private:
    const NameModel& row_;
    QuenbyMessages::Data::Resource resource_;
    std::optional<QuenbyMessages::Data::Resource> input_;
    QuenbyMessages::AlphaSet names_, trunked_, inputNames_;
    bool namesMarked_ = false, trunkedMarked_ = false, otherMarked_ = false, inputMarked_ = false;
};

enum class PopupForm { Name, Input, Trunked };

// The popup's non-empty texts of one kind of name.
QuenbyMessages::AlphaSet NonEmptyAlphas(const EditNameChangeViewModel& popup, PopupForm kind);

} // namespace tavro_desktopclient
