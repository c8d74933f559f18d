#pragma once
// Key assignments and settings of the panel families that frames serve:
// Tovin102 (three modes, 64 keys), Gessa32 and Tramsel32 (two modes, pages
// of 16 keys) and Tramsel5032 (two modes, pages of 8 keys). Requests only:
// the gateway reads these settings and never sets them.

#include "protocol/messages/message_shapes.h"
#include "protocol/model/optional_value.h"
#include "protocol/model/panel_records.h"

#include <array>
#include <bitset>
#include <compare>
#include <map>
#include <vector>

namespace Tessel::Message {

/// (panel, page) of the key-restrict and page-lock replies; the page-map
/// replies put the entry number in place of the page.
struct PanelPageKey {
    std::uint16_t panel = 0;
    std::uint8_t page = 0;
    auto operator<=>(const PanelPageKey&) const = default;
};

// The family parameters have their own accessor names; these overloads let
// one template serve every family.
inline std::uint16_t panelIndexOf(const IUsesGessa32Index& p) { return p.GetGessa32Index(); }
inline std::uint16_t panelIndexOf(const IUsesTramsel32Index& p) { return p.GetTramsel32Index(); }
inline bool hasPanelIndex(const IUsesGessa32Index& p) { return p.HasGessa32Index(); }
inline bool hasPanelIndex(const IUsesTramsel32Index& p) { return p.HasTramsel32Index(); }
inline std::uint8_t modeOf(const IUsesGessa32Mode& p) { return p.GetGessa32Mode(); }
inline std::uint8_t modeOf(const IUsesTramselMode& p) { return p.GetTramselMode(); }
inline bool hasMode(const IUsesGessa32Mode& p) { return p.HasGessa32Mode(); }
inline bool hasMode(const IUsesTramselMode& p) { return p.HasTramselMode(); }
inline std::uint8_t sizeOf(const IUsesGessa32KeyCount& p) { return p.GetGessa32KeyCount(); }
inline std::uint8_t sizeOf(const IUsesGessa32PageCount& p) { return p.GetGessa32PageCount(); }
inline std::uint8_t sizeOf(const IUsesGessa32PanelCount& p) { return p.GetGessa32PanelCount(); }
inline std::uint8_t sizeOf(const IUsesTramsel32KeyCount& p) { return p.GetTramsel32KeyCount(); }
inline std::uint8_t sizeOf(const IUsesTramsel32PageCount& p) { return p.GetTramsel32PageCount(); }
inline std::uint8_t sizeOf(const IUsesTramsel32PanelCount& p) { return p.GetTramsel32PanelCount(); }
inline std::uint8_t sizeOf(const IUsesTramsel5032KeyCount& p) { return p.GetTramsel5032KeyCount(); }
inline std::uint8_t sizeOf(const IUsesTramsel5032PageCount& p) { return p.GetTramsel5032PageCount(); }

// ---- Tovin102 ---------------------------------------------------------------

class Tovin102AssignmentRequest final
    : public BasicMessage<Tovin102AssignmentRequest, 42, IUsesTovinIndex, IUsesTovinMode> {
public:
    using KeyGroup = std::array<Model::OptionalValue<std::uint16_t>, 16>;
    using Values = std::map<std::uint8_t, KeyGroup>; ///< key group (key / 16) -> slots (key % 16)
    using BasicMessage::BasicMessage;

    const Values& GetValues() const { return values_; }
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Values values_;
};

class Tovin102SetupRequest final : public BasicMessage<Tovin102SetupRequest, 44, IUsesTovinRange, IUsesTovinMode> {
public:
    using Values = std::map<std::uint8_t, std::uint8_t>; ///< panel -> setup value
    using BasicMessage::BasicMessage;

    const Values& GetValues() const { return values_; }
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Values values_;
};

class TovinModeRestrictRequest final : public BasicMessage<TovinModeRestrictRequest, 186, IUsesTovinRange> {
public:
    using Values = std::map<std::uint8_t, std::bitset<3>>; ///< panel -> bit m: mode m restricted
    using BasicMessage::BasicMessage;

    const Values& GetValues() const { return values_; }
    bool WritePayload(WriteCursor& cursor) const override;
    bool ReadPayload(ReadCursor& cursor) override;

private:
    Values values_;
};

// ---- lever panel families -----------------------------------------------------

/// The pages of one panel in one mode: page number -> page.
template <typename Self, std::uint16_t Type, typename IndexP, typename ModeP, typename KeyCountP, typename Page>
class PanelAssignmentRequest : public BasicMessage<Self, Type, IndexP, ModeP, IUsesPageRange, KeyCountP> {
public:
    using Values = std::map<std::uint8_t, Page>;
    using BasicMessage<Self, Type, IndexP, ModeP, IUsesPageRange, KeyCountP>::BasicMessage;

    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, panelIndexOf(static_cast<const IndexP&>(*this)));
        writeU8(c, modeOf(static_cast<const ModeP&>(*this)));
        writeU8(c, this->GetRangeStart());
        writeU8(c, this->GetRangeCount());
        writeU8(c, sizeOf(static_cast<const KeyCountP&>(*this)));
        return true;
    }
    bool ReadPayload(ReadCursor& c) override;

private:
    Values values_;
};

/// Per panel of a range: the request writes the range, the mode and the
/// sizes (`SizeP`, one byte each, in order) that shape the reply.
template <typename Self, std::uint16_t Type, typename Value, typename RangeP, typename ModeP, typename... SizeP>
class PanelRangeRequest : public BasicMessage<Self, Type, RangeP, ModeP, SizeP...> {
public:
    using Values = std::map<PanelPageKey, Value>;
    using BasicMessage<Self, Type, RangeP, ModeP, SizeP...>::BasicMessage;

    const Values& GetValues() const { return values_; }

    bool WritePayload(WriteCursor& c) const override {
        writeU16(c, this->GetRangeStart());
        writeU16(c, this->GetRangeCount());
        writeU8(c, modeOf(static_cast<const ModeP&>(*this)));
        (writeU8(c, sizeOf(static_cast<const SizeP&>(*this))), ...);
        return true;
    }

protected:
    Values values_;
};

/// Per panel and page, the restriction bit of every key.
template <typename Self, std::uint16_t Type, typename RangeP, typename ModeP, typename PageCountP, typename KeyCountP>
class PanelKeyRestrictRequest
    : public PanelRangeRequest<Self, Type, std::vector<bool>, RangeP, ModeP, PageCountP, KeyCountP> {
public:
    using PanelRangeRequest<Self, Type, std::vector<bool>, RangeP, ModeP, PageCountP, KeyCountP>::PanelRangeRequest;
    bool ReadPayload(ReadCursor& c) override;
};

/// Per panel and page, the page's lock flag.
template <typename Self, std::uint16_t Type, typename RangeP, typename ModeP, typename PageCountP>
class PanelPageLockRequest : public PanelRangeRequest<Self, Type, bool, RangeP, ModeP, PageCountP> {
public:
    using PanelRangeRequest<Self, Type, bool, RangeP, ModeP, PageCountP>::PanelRangeRequest;
    bool ReadPayload(ReadCursor& c) override;
};

/// Per panel, its page-map entries (entry number in place of the page).
template <typename Self, std::uint16_t Type, typename RangeP, typename ModeP, typename EntryCountP>
class PanelPageMapRequest : public PanelRangeRequest<Self, Type, std::uint8_t, RangeP, ModeP, EntryCountP> {
public:
    using PanelRangeRequest<Self, Type, std::uint8_t, RangeP, ModeP, EntryCountP>::PanelRangeRequest;
    bool ReadPayload(ReadCursor& c) override;
};

class Gessa32AssignmentRequest final
    : public PanelAssignmentRequest<Gessa32AssignmentRequest, 264, IUsesGessa32Index, IUsesGessa32Mode,
                                    IUsesGessa32KeyCount, Model::PanelPage> {
public:
    using PanelAssignmentRequest::PanelAssignmentRequest;
};

class Tramsel32AssignmentRequest final
    : public PanelAssignmentRequest<Tramsel32AssignmentRequest, 231, IUsesTramsel32Index, IUsesTramselMode,
                                    IUsesTramsel32KeyCount, Model::PanelPage> {
public:
    using PanelAssignmentRequest::PanelAssignmentRequest;
};

class Tramsel5032AssignmentRequest final
    : public PanelAssignmentRequest<Tramsel5032AssignmentRequest, 449, IUsesTramsel32Index, IUsesTramselMode,
                                    IUsesTramsel32KeyCount, Model::Tramsel5032Page> {
public:
    using PanelAssignmentRequest::PanelAssignmentRequest;
};

class Gessa32KeyRestrictRequest final
    : public PanelKeyRestrictRequest<Gessa32KeyRestrictRequest, 266, IUsesGessa32Range, IUsesGessa32Mode,
                                     IUsesGessa32PageCount, IUsesGessa32KeyCount> {
public:
    using PanelKeyRestrictRequest::PanelKeyRestrictRequest;
};

class Tramsel32KeyRestrictRequest final
    : public PanelKeyRestrictRequest<Tramsel32KeyRestrictRequest, 233, IUsesTramselRange, IUsesTramselMode,
                                     IUsesTramsel32PageCount, IUsesTramsel32KeyCount> {
public:
    using PanelKeyRestrictRequest::PanelKeyRestrictRequest;
};

class Tramsel5032KeyRestrictRequest final
    : public PanelKeyRestrictRequest<Tramsel5032KeyRestrictRequest, 451, IUsesTramselRange, IUsesTramselMode,
                                     IUsesTramsel5032PageCount, IUsesTramsel5032KeyCount> {
public:
    using PanelKeyRestrictRequest::PanelKeyRestrictRequest;
};

class Gessa32PageLockRequest final : public PanelPageLockRequest<Gessa32PageLockRequest, 268, IUsesGessa32Range,
                                                                 IUsesGessa32Mode, IUsesGessa32PageCount> {
public:
    using PanelPageLockRequest::PanelPageLockRequest;
};

class Tramsel32PageLockRequest final : public PanelPageLockRequest<Tramsel32PageLockRequest, 235, IUsesTramselRange,
                                                                   IUsesTramselMode, IUsesTramsel32PageCount> {
public:
    using PanelPageLockRequest::PanelPageLockRequest;
};

class Tramsel5032PageLockRequest final : public PanelPageLockRequest<Tramsel5032PageLockRequest, 453, IUsesTramselRange,
                                                                     IUsesTramselMode, IUsesTramsel5032PageCount> {
public:
    using PanelPageLockRequest::PanelPageLockRequest;
};

class Gessa32PageMapRequest final : public PanelPageMapRequest<Gessa32PageMapRequest, 270, IUsesGessa32Range,
                                                               IUsesGessa32Mode, IUsesGessa32PanelCount> {
public:
    using PanelPageMapRequest::PanelPageMapRequest;
};

class Tramsel32PageMapRequest final : public PanelPageMapRequest<Tramsel32PageMapRequest, 237, IUsesTramselRange,
                                                                 IUsesTramselMode, IUsesTramsel32PanelCount> {
public:
    using PanelPageMapRequest::PanelPageMapRequest;
};

class Tramsel5032PageMapRequest final : public PanelPageMapRequest<Tramsel5032PageMapRequest, 455, IUsesTramselRange,
                                                                   IUsesTramselMode, IUsesTramsel32PanelCount> {
public:
    using PanelPageMapRequest::PanelPageMapRequest;
};

// ---- readers (one per shape; the classes above instantiate them) ----------------

/// Reads `pageCount` pages of `keyCount` keys (3 bytes each) from page
/// `pageStart`; false on a short payload or a key count above the page size.
template <typename Page>
bool readPanelPages(ReadCursor& c, std::uint8_t pageStart, std::uint8_t pageCount, std::uint8_t keyCount,
                    std::map<std::uint8_t, Page>& out);
bool readKeyRestrictions(ReadCursor& c, std::uint16_t start, std::uint16_t count, std::uint8_t pageCount,
                         std::uint8_t keyCount, std::map<PanelPageKey, std::vector<bool>>& out);
bool readPageLocks(ReadCursor& c, std::uint16_t start, std::uint16_t count, std::uint8_t pageCount,
                   std::map<PanelPageKey, bool>& out);
bool readPageMaps(ReadCursor& c, std::uint16_t start, std::uint16_t count, std::uint8_t entryCount,
                  std::map<PanelPageKey, std::uint8_t>& out);

extern template bool readPanelPages<Model::PanelPage>(ReadCursor&, std::uint8_t, std::uint8_t, std::uint8_t,
                                                      std::map<std::uint8_t, Model::PanelPage>&);
extern template bool readPanelPages<Model::Tramsel5032Page>(ReadCursor&, std::uint8_t, std::uint8_t, std::uint8_t,
                                                            std::map<std::uint8_t, Model::Tramsel5032Page>&);

template <typename Self, std::uint16_t Type, typename IndexP, typename ModeP, typename KeyCountP, typename Page>
bool PanelAssignmentRequest<Self, Type, IndexP, ModeP, KeyCountP, Page>::ReadPayload(ReadCursor& c) {
    if (!hasPanelIndex(static_cast<const IndexP&>(*this)) || !hasMode(static_cast<const ModeP&>(*this)) ||
        this->rangeIsNone()) {
        return false;
    }
    return readPanelPages(c, this->GetRangeStart(), this->GetRangeCount(), sizeOf(static_cast<const KeyCountP&>(*this)),
                          values_);
}

template <typename Self, std::uint16_t Type, typename RangeP, typename ModeP, typename PageCountP, typename KeyCountP>
bool PanelKeyRestrictRequest<Self, Type, RangeP, ModeP, PageCountP, KeyCountP>::ReadPayload(ReadCursor& c) {
    const std::uint8_t pageCount = sizeOf(static_cast<const PageCountP&>(*this));
    const std::uint8_t keyCount = sizeOf(static_cast<const KeyCountP&>(*this));
    if (this->rangeIsEmpty() || !hasMode(static_cast<const ModeP&>(*this)) || pageCount == 0xFF || keyCount == 0xFF) {
        return false;
    }
    return readKeyRestrictions(c, this->GetRangeStart(), this->GetRangeCount(), pageCount, keyCount, this->values_);
}

template <typename Self, std::uint16_t Type, typename RangeP, typename ModeP, typename PageCountP>
bool PanelPageLockRequest<Self, Type, RangeP, ModeP, PageCountP>::ReadPayload(ReadCursor& c) {
    const std::uint8_t pageCount = sizeOf(static_cast<const PageCountP&>(*this));
    if (this->rangeIsEmpty() || !hasMode(static_cast<const ModeP&>(*this)) || pageCount == 0xFF) {
        return false;
    }
    return readPageLocks(c, this->GetRangeStart(), this->GetRangeCount(), pageCount, this->values_);
}

template <typename Self, std::uint16_t Type, typename RangeP, typename ModeP, typename EntryCountP>
bool PanelPageMapRequest<Self, Type, RangeP, ModeP, EntryCountP>::ReadPayload(ReadCursor& c) {
    const std::uint8_t entryCount = sizeOf(static_cast<const EntryCountP&>(*this));
    if (this->rangeIsEmpty() || !hasMode(static_cast<const ModeP&>(*this)) || entryCount == 0) {
        return false;
    }
    return readPageMaps(c, this->GetRangeStart(), this->GetRangeCount(), entryCount, this->values_);
}

} // namespace Tessel::Message
