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

// A parameter: Get<Name>, Set<Name>.
#define TESSEL_PARAMETER(Interface, Name, Type, NoneValue)                                                             \
    class Interface {                                                                                                  \
    public:                                                                                                            \
        using ValueType = Type;                                                                                        \
        static constexpr Type kNone##Name = NoneValue;                                                                 \
        Type Get##Name() const { return m_##Name; }                                                                    \
        void Set##Name(Type value) { m_##Name = value; }                                                               \
        void copyParameterFrom(const Interface& other) { m_##Name = other.m_##Name; }                                  \
                                                                                                                       \
    protected:                                                                                                         \
        Type m_##Name = NoneValue;                                                                                     \
    }

// A parameter with a set flag: Get<Name>, Set<Name> (sets the flag), Has<Name>.
// A copy is always set, with the source's value.
#define TESSEL_FLAGGED_PARAMETER(Interface, Name, Type, NoneValue)                                                     \
    class Interface {                                                                                                  \
    public:                                                                                                            \
        using ValueType = Type;                                                                                        \
        Type Get##Name() const { return m_##Name; }                                                                    \
        void Set##Name(Type value) {                                                                                   \
            m_##Name = value;                                                                                          \
            m_has##Name = true;                                                                                        \
        }                                                                                                              \
        bool Has##Name() const { return m_has##Name; }                                                                 \
        void Clear##Name() {                                                                                           \
            m_##Name = NoneValue;                                                                                      \
            m_has##Name = false;                                                                                       \
        }                                                                                                              \
        void copyParameterFrom(const Interface& other) { Set##Name(other.m_##Name); }                                  \
                                                                                                                       \
    protected:                                                                                                         \
        Type m_##Name = NoneValue;                                                                                     \
        bool m_has##Name = false;                                                                                      \
    }

TESSEL_FLAGGED_PARAMETER(IUsesMatrixIndex, MatrixIndex, std::uint8_t, 0);
TESSEL_PARAMETER(IUsesFunctionType, FunctionType, std::uint8_t, 0xFF);
TESSEL_FLAGGED_PARAMETER(IUsesFunctionIndex, FunctionIndex, std::uint16_t, 0);
TESSEL_PARAMETER(IUsesKeyAssignmentFunctionType, KeyAssignmentFunctionType, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesAlphaSize, AlphaSize, std::uint8_t, 0);
TESSEL_PARAMETER(IUsesFrameIndex, FrameIndex, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesDIMIndex, DIMIndex, std::uint16_t, 0xFFFF);
TESSEL_PARAMETER(IUsesMachineType, MachineType, std::uint32_t, 0xFFFFFFFF);
TESSEL_PARAMETER(IUsesPortNumber, PortNumber, std::uint16_t, 0xFFFF);
TESSEL_PARAMETER(IUsesPageIndex, PageIndex, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesKeyIndex, KeyIndex, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesKeypanelIndex, KeypanelIndex, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesKeyCount, KeyCount, std::uint16_t, 0xFFFF);
TESSEL_PARAMETER(IUsesKeypanelCount, KeypanelCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesPageCount, PageCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesPortCount, PortCount, std::uint16_t, 0);
TESSEL_PARAMETER(IUsesCorePortCount, CorePortCount, std::uint16_t, 0);
TESSEL_PARAMETER(IUsesTalkLevelCount, TalkLevelCount, std::uint16_t, 0xFFFF);
TESSEL_PARAMETER(IUsesListenLevelCount, ListenLevelCount, std::uint16_t, 0xFFFF);
TESSEL_FLAGGED_PARAMETER(IUsesCloudFrameStartingPortIndex, CloudFrameStartingPortIndex, std::uint16_t, 0);
TESSEL_FLAGGED_PARAMETER(IUsesTovinIndex, TovinIndex, std::uint8_t, 0);
TESSEL_FLAGGED_PARAMETER(IUsesTovinMode, TovinMode, std::uint8_t, 3);
TESSEL_FLAGGED_PARAMETER(IUsesTramsel32Index, Tramsel32Index, std::uint16_t, 0);
TESSEL_FLAGGED_PARAMETER(IUsesTramselMode, TramselMode, std::uint8_t, 2);
TESSEL_PARAMETER(IUsesTramsel32KeyCount, Tramsel32KeyCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesTramsel32PageCount, Tramsel32PageCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesTramsel32PanelCount, Tramsel32PanelCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesTramsel5032KeyCount, Tramsel5032KeyCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesTramsel5032PageCount, Tramsel5032PageCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesTramsel5032PanelCount, Tramsel5032PanelCount, std::uint8_t, 0xFF);
TESSEL_FLAGGED_PARAMETER(IUsesGessa32Index, Gessa32Index, std::uint16_t, 0);
TESSEL_FLAGGED_PARAMETER(IUsesGessa32Mode, Gessa32Mode, std::uint8_t, 2);
TESSEL_PARAMETER(IUsesGessa32KeyCount, Gessa32KeyCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesGessa32PageCount, Gessa32PageCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(IUsesGessa32PanelCount, Gessa32PanelCount, std::uint8_t, 0xFF);
TESSEL_PARAMETER(ICanRequestNextRange, RequestNextRange, bool, false);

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

#define TESSEL_NAMED_RANGE(Interface, Base, NoneStart, NoneCount)                                                      \
    class Interface : public Base {                                                                                    \
    public:                                                                                                            \
        Interface(Base::StartType start = NoneStart, Base::CountType count = NoneCount) : Base(start, count) {}        \
    }

TESSEL_NAMED_RANGE(IUsesFunctionRange, IUsesRange16x16, 0, 0);
TESSEL_NAMED_RANGE(IUsesPortRange, IUsesRange16x16, 0xFFFF, 0xFFFF);
TESSEL_NAMED_RANGE(IUsesMatrixRange, IUsesRange16x16, 0xFFFF, 0xFFFF);
TESSEL_NAMED_RANGE(IUsesTramselRange, IUsesRange16x16, 0xFFFF, 0xFFFF);
TESSEL_NAMED_RANGE(IUsesGessa32Range, IUsesRange16x16, 0xFFFF, 0xFFFF);
TESSEL_NAMED_RANGE(IUsesKeyRange, IUsesRange8x8, 0xFF, 0xFF);
TESSEL_NAMED_RANGE(IUsesTovinRange, IUsesRange8x8, 0xFF, 0xFF);
TESSEL_NAMED_RANGE(IUsesPageRange, IUsesRange8x8, 0xFF, 0xFF);
#undef TESSEL_NAMED_RANGE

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
