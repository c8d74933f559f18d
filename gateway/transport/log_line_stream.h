#pragma once
// An output stream that hands each entry written to it (everything up to a
// flush) to another stream as one escaped line: a line end or raw byte that
// came from outside in the entry (a header a peer sent, say) can neither cut
// it into lines of the peer's choosing nor reach the log as it is.
//
// Threads: as the target stream; one writer at a time.

#include <ostream>
#include <streambuf>
#include <string>

namespace ArdoVizedo {

class LogLineBuffer : public std::streambuf {
public:
    explicit LogLineBuffer(std::ostream& target) : target_(target) {}

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    // An entry never flushed is handed on at this size all the same.
    static constexpr std::size_t kLargestEntry = 64 * 1024;

    std::ostream& target_;
    std::string entry_;
};

class LogLineStream : public std::ostream {
public:
    explicit LogLineStream(std::ostream& target) : std::ostream(nullptr), buffer_(target) { rdbuf(&buffer_); }

private:
    LogLineBuffer buffer_;
};

} // namespace ArdoVizedo
