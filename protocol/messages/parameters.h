#pragma once
// Parameters that messages share (IUses...), the clone mix-in and the
// next-range flag. Each interface holds one parameter (two for a range) and
// is a plain base without virtual operations; copyParameters finds the ones
// two messages share at run time and copies those that travel from a request
// to its reply.

#include "protocol/messages/tessel_message.h"

#include <cstdint>
#include <memory>

namespace Tessel {

// The members of a parameter interface: Get<Name>, Set<Name>.
#define TESSEL_PARAMETER(Interface, Name, Type, NoneValue)                                                             \
public:                                                                                                                \
    using ValueType = Type;                                                                                            \
    static constexpr Type kNone##Name = NoneValue;                                                                     \
    Type Get##Name() const { return m_##Name; }                                                                        \
    void Set##Name(Type value) { m_##Name = value; }                                                                   \
    void copyParameterFrom(const Interface& other) { m_##Name = other.m_##Name; }                                      \
                                                                                                                       \
protected:                                                                                                             \
    Type m_##Name = NoneValue;

// The members of a parameter interface with a set flag: Get<Name>, Set<Name>
// (sets the flag), Has<Name>. A copy is always set, with the source's value.
#define TESSEL_FLAGGED_PARAMETER(Interface, Name, Type, NoneValue)                                                     \
public:                                                                                                                \
    using ValueType = Type;                                                                                            \
    Type Get##Name() const { return m_##Name; }                                                                        \
    void Set##Name(Type value) {                                                                                       \
        m_##Name = value;                                                                                              \
        m_has##Name = true;                                                                                            \
    }                                                                                                                  \
    bool Has##Name() const { return m_has##Name; }                                                                     \
    void Clear##Name() {                                                                                               \
        m_##Name = NoneValue;                                                                                          \
        m_has##Name = false;                                                                                           \
    }                                                                                                                  \
    void copyParameterFrom(const Interface& other) { Set##Name(other.m_##Name); }                                      \
                                                                                                                       \
protected:                                                                                                             \
    Type m_##Name = NoneValue;                                                                                         \
    bool m_has##Name = false;

class IUsesMatrixIndex {
    TESSEL_FLAGGED_PARAMETER(IUsesMatrixIndex, MatrixIndex, std::uint8_t, 0)
};

class IUsesFunctionType {
    TESSEL_PARAMETER(IUsesFunctionType, FunctionType, std::uint8_t, 0xFF)
};

class IUsesFunctionIndex {
    TESSEL_FLAGGED_PARAMETER(IUsesFunctionIndex, FunctionIndex, std::uint16_t, 0)
};

class IUsesKeyAssignmentFunctionType {
    TESSEL_PARAMETER(IUsesKeyAssignmentFunctionType, KeyAssignmentFunctionType, std::uint8_t, 0xFF)
};

class IUsesAlphaSize {
    TESSEL_PARAMETER(IUsesAlphaSize, AlphaSize, std::uint8_t, 0)
};

class IUsesFrameIndex {
    TESSEL_PARAMETER(IUsesFrameIndex, FrameIndex, std::uint8_t, 0xFF)
};

class IUsesDIMIndex {
    TESSEL_PARAMETER(IUsesDIMIndex, DIMIndex, std::uint16_t, 0xFFFF)
};

class IUsesMachineType {
    TESSEL_PARAMETER(IUsesMachineType, MachineType, std::uint32_t, 0xFFFFFFFF)
};

class IUsesPortNumber {
    TESSEL_PARAMETER(IUsesPortNumber, PortNumber, std::uint16_t, 0xFFFF)
};

class IUsesPageIndex {
    TESSEL_PARAMETER(IUsesPageIndex, PageIndex, std::uint8_t, 0xFF)
};

class IUsesKeyIndex {
    TESSEL_PARAMETER(IUsesKeyIndex, KeyIndex, std::uint8_t, 0xFF)
};

class IUsesKeypanelIndex {
    TESSEL_PARAMETER(IUsesKeypanelIndex, KeypanelIndex, std::uint8_t, 0xFF)
};

class IUsesKeyCount {
    TESSEL_PARAMETER(IUsesKeyCount, KeyCount, std::uint16_t, 0xFFFF)
};

class IUsesKeypanelCount {
    TESSEL_PARAMETER(IUsesKeypanelCount, KeypanelCount, std::uint8_t, 0xFF)
};

class IUsesPageCount {
    TESSEL_PARAMETER(IUsesPageCount, PageCount, std::uint8_t, 0xFF)
};

class IUsesPortCount {
    TESSEL_PARAMETER(IUsesPortCount, PortCount, std::uint16_t, 0)
};

class IUsesCorePortCount {
    TESSEL_PARAMETER(IUsesCorePortCount, CorePortCount, std::uint16_t, 0)
};

class IUsesTalkLevelCount {
    TESSEL_PARAMETER(IUsesTalkLevelCount, TalkLevelCount, std::uint16_t, 0xFFFF)
};

class IUsesListenLevelCount {
    TESSEL_PARAMETER(IUsesListenLevelCount, ListenLevelCount, std::uint16_t, 0xFFFF)
};

class IUsesCloudFrameStartingPortIndex {
    TESSEL_FLAGGED_PARAMETER(IUsesCloudFrameStartingPortIndex, CloudFrameStartingPortIndex, std::uint16_t, 0)
};

class IUsesTovinIndex {
    TESSEL_FLAGGED_PARAMETER(IUsesTovinIndex, TovinIndex, std::uint8_t, 0)
};

class IUsesTovinMode {
    TESSEL_FLAGGED_PARAMETER(IUsesTovinMode, TovinMode, std::uint8_t, 3)
};

class IUsesTramsel32Index {
    TESSEL_FLAGGED_PARAMETER(IUsesTramsel32Index, Tramsel32Index, std::uint16_t, 0)
};

class IUsesTramselMode {
    TESSEL_FLAGGED_PARAMETER(IUsesTramselMode, TramselMode, std::uint8_t, 2)
};

class IUsesTramsel32KeyCount {
    TESSEL_PARAMETER(IUsesTramsel32KeyCount, Tramsel32KeyCount, std::uint8_t, 0xFF)
};

class IUsesTramsel32PageCount {
    TESSEL_PARAMETER(IUsesTramsel32PageCount, Tramsel32PageCount, std::uint8_t, 0xFF)
};

class IUsesTramsel32PanelCount {
    TESSEL_PARAMETER(IUsesTramsel32PanelCount, Tramsel32PanelCount, std::uint8_t, 0xFF)
};

class IUsesTramsel5032KeyCount {
    TESSEL_PARAMETER(IUsesTramsel5032KeyCount, Tramsel5032KeyCount, std::uint8_t, 0xFF)
};

class IUsesTramsel5032PageCount {
    TESSEL_PARAMETER(IUsesTramsel5032PageCount, Tramsel5032PageCount, std::uint8_t, 0xFF)
};

class IUsesTramsel5032PanelCount {
    TESSEL_PARAMETER(IUsesTramsel5032PanelCount, Tramsel5032PanelCount, std::uint8_t, 0xFF)
};

class IUsesGessa32Index {
    TESSEL_FLAGGED_PARAMETER(IUsesGessa32Index, Gessa32Index, std::uint16_t, 0)
};

class IUsesGessa32Mode {
    TESSEL_FLAGGED_PARAMETER(IUsesGessa32Mode, Gessa32Mode, std::uint8_t, 2)
};

class IUsesGessa32KeyCount {
    TESSEL_PARAMETER(IUsesGessa32KeyCount, Gessa32KeyCount, std::uint8_t, 0xFF)
};

class IUsesGessa32PageCount {
    TESSEL_PARAMETER(IUsesGessa32PageCount, Gessa32PageCount, std::uint8_t, 0xFF)
};

class IUsesGessa32PanelCount {
    TESSEL_PARAMETER(IUsesGessa32PanelCount, Gessa32PanelCount, std::uint8_t, 0xFF)
};

class ICanRequestNextRange {
    TESSEL_PARAMETER(ICanRequestNextRange, RequestNextRange, bool, false)
};

#undef TESSEL_PARAMETER
#undef TESSEL_FLAGGED_PARAMETER

/// The full address of one function.
class IUsesFunctionAddress : public IUsesMatrixIndex, public IUsesFunctionType, public IUsesFunctionIndex {};

/// A span of function types [first, end); not copied.
class IUsesFunctionTypeRange {
public:
    IUsesFunctionTypeRange(std::uint8_t first = 0, std::uint8_t end = 0) : first_(first), end_(end) {}
    std::uint8_t GetFirstFunctionType() const { return first_; }
    std::uint8_t GetEndFunctionType() const { return end_; }
    void SetFunctionTypeRange(std::uint8_t first, std::uint8_t end) {
        first_ = first;
        end_ = end;
    }

protected:
    std::uint8_t first_;
    std::uint8_t end_;
};

/// A start and a count of the given widths.
template <typename Start, typename Count>
class IUsesRange {
public:
    using StartType = Start;
    using CountType = Count;

    IUsesRange(Start start = 0, Count count = 0) : start_(start), count_(count) {}
    Start GetRangeStart() const { return start_; }
    Count GetRangeCount() const { return count_; }
    void SetRangeStart(Start start) { start_ = start; }
    void SetRangeCount(Count count) { count_ = count; }
    void SetRange(Start start, Count count) {
        start_ = start;
        count_ = count;
    }
    void copyParameterFrom(const IUsesRange& other) {
        start_ = other.start_;
        count_ = other.count_;
    }
    /// Start and count both 0: no range given.
    bool rangeIsEmpty() const { return start_ == 0 && count_ == 0; }
    /// Either value still at its all-ones none value.
    bool rangeIsNone() const {
        return start_ == static_cast<Start>(~Start{}) || count_ == static_cast<Count>(~Count{});
    }

protected:
    Start start_;
    Count count_;
};

using IUsesRange8x8 = IUsesRange<std::uint8_t, std::uint8_t>;
using IUsesRange8x16 = IUsesRange<std::uint8_t, std::uint16_t>;
using IUsesRange16x8 = IUsesRange<std::uint16_t, std::uint8_t>;
using IUsesRange16x16 = IUsesRange<std::uint16_t, std::uint16_t>;

class IUsesFunctionRange : public IUsesRange16x16 {
public:
    IUsesFunctionRange(StartType start = 0, CountType count = 0) : IUsesRange16x16(start, count) {}
};

class IUsesPortRange : public IUsesRange16x16 {
public:
    IUsesPortRange(StartType start = 0xFFFF, CountType count = 0xFFFF) : IUsesRange16x16(start, count) {}
};

class IUsesMatrixRange : public IUsesRange16x16 {
public:
    IUsesMatrixRange(StartType start = 0xFFFF, CountType count = 0xFFFF) : IUsesRange16x16(start, count) {}
};

class IUsesTramselRange : public IUsesRange16x16 {
public:
    IUsesTramselRange(StartType start = 0xFFFF, CountType count = 0xFFFF) : IUsesRange16x16(start, count) {}
};

class IUsesGessa32Range : public IUsesRange16x16 {
public:
    IUsesGessa32Range(StartType start = 0xFFFF, CountType count = 0xFFFF) : IUsesRange16x16(start, count) {}
};

class IUsesKeyRange : public IUsesRange8x8 {
public:
    IUsesKeyRange(StartType start = 0xFF, CountType count = 0xFF) : IUsesRange8x8(start, count) {}
};

class IUsesTovinRange : public IUsesRange8x8 {
public:
    IUsesTovinRange(StartType start = 0xFF, CountType count = 0xFF) : IUsesRange8x8(start, count) {}
};

class IUsesPageRange : public IUsesRange8x8 {
public:
    IUsesPageRange(StartType start = 0xFF, CountType count = 0xFF) : IUsesRange8x8(start, count) {}
};

/// Copy operation behind TesselMessage::Clone.
class IMessageCloner {
public:
    virtual ~IMessageCloner() = default;
    virtual std::unique_ptr<TesselMessage> cloneMessage() const = 0;
};

/// Gives the concrete class T its Clone: a copy of every field, then the
/// shared parameters copied from the original.
template <typename T>
class ICloneableMessage : public IMessageCloner {
public:
    std::unique_ptr<TesselMessage> cloneMessage() const override {
        const T& self = static_cast<const T&>(*this);
        auto copy = std::make_unique<T>(self);
        copy->copyParameters(self);
        return copy;
    }
};

/// Copies every parameter interface that both messages carry, in the fixed
/// order; the interfaces not copied (counts the session fills) are skipped.
void copySharedParameters(TesselMessage& to, const TesselMessage& from);

} // namespace Tessel
