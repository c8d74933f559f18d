/*
 * Collects written characters into one entry and, at a flush or the size limit, writes it to the
 * target as a single escaped line.
 */
#include "gateway/transport/log_line_stream.h"

#include "api/log_text.h"

namespace ArdoVizedo {

LogLineBuffer::int_type LogLineBuffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    entry_ += traits_type::to_char_type(c);
    if (entry_.size() >= kLargestEntry) sync();
    return c;
}

std::streamsize LogLineBuffer::xsputn(const char* text, std::streamsize count) {
    entry_.append(text, static_cast<std::size_t>(count));
    if (entry_.size() >= kLargestEntry) sync();
    return count;
}

int LogLineBuffer::sync() {
    // The view points into entry_, so entry_ is cleared only after the write; an entry of line
    // ends alone writes nothing.
    std::string_view entry(entry_);
    while (!entry.empty() && (entry.back() == '\n' || entry.back() == '\r')) entry.remove_suffix(1);
    if (!entry.empty()) target_ << QuenbyMessages::EscapeLogText(entry) << std::endl;
    entry_.clear();
    return 0;
}

} // namespace ArdoVizedo
