#pragma once
// Subscribes to the events of a communication-side configuration and writes
// each raised event as one line: the event, its indexes and every field of
// its record that is set, so a test compares what was raised and that nothing
// else was set.

#include "gateway/comm/intercom_configuration.h"

#include <mutex>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace CommTest {

/// " name=value" for every set field.
class Fields {
public:
    template <typename T>
    Fields& add(const char* name, const Tessel::Model::OptionalValue<T>& field) {
        if (field.isSet()) write(name, field.value());
        return *this;
    }
    template <typename T>
    Fields& add(const char* name, const std::optional<T>& field) {
        if (field) write(name, *field);
        return *this;
    }
    template <typename T>
    Fields& always(const char* name, const T& value) {
        write(name, value);
        return *this;
    }
    /// A value already written as text, shown without quotes.
    Fields& raw(const char* name, const std::string& text) {
        out_ << ' ' << name << '=' << text;
        return *this;
    }
    std::string str() const { return out_.str(); }

private:
    template <typename T>
    void write(const char* name, const T& value) {
        out_ << ' ' << name << '=';
        print(value);
    }
    template <typename T>
    void print(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            out_ << (value ? "true" : "false");
        } else if constexpr (std::is_integral_v<T>) {
            out_ << +value;
        } else if constexpr (std::is_same_v<T, std::string>) {
            out_ << '"' << value << '"';
        } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
            for (const bool bit : value) out_ << (bit ? '1' : '0');
        } else if constexpr (requires { (*value.begin()).first; }) {
            out_ << '{';
            const char* separator = "";
            for (const auto& [key, entry] : value) {
                out_ << separator << +key << ':';
                print(entry);
                separator = ",";
            }
            out_ << '}';
        } else {
            out_ << value;
        }
    }
    std::ostringstream out_;
};

std::string describe(const Tessel::Model::PortModel& port);
std::string describe(const Tessel::Model::KeyModel& key);
std::string describe(const Tessel::Model::FunctionModel& function);
std::string describe(const Tessel::Model::IntercomConfigurationModel& record);
std::string describe(const Tessel::Model::FrameTableModel& record);

class EventLog {
public:
    explicit EventLog(ArdoComm::IntercomConfiguration& configuration);
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    /// The lines written since the last call.
    std::vector<std::string> take();

private:
    void note(std::string line);

    std::mutex mutex_;
    std::vector<std::string> lines_;
    EventTokenList tokens_;
};

} // namespace CommTest
