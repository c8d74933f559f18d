#pragma once
// The interface of a value carried inside a frame payload. Kept apart from
// the cursors so that records can name it without seeing the codec.

namespace Tessel {

class ReadCursor;
class WriteCursor;

/// A value carried inside a payload (addresses, bit fields, entries).
class ISerializable {
public:
    virtual ~ISerializable() = default;
    virtual void Serialize(WriteCursor& cursor) const = 0;
    virtual bool Deserialize(ReadCursor& cursor) = 0;
};

} // namespace Tessel
