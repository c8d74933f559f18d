#pragma once
// websocketpp's message and connection message manager as both programs'
// endpoints use them, with the receipt of a data message left to a policy.
// A message being received reserves none of the length its peer announces
// (its buffer grows with the bytes that came), and a prepared frame leaves
// as one buffer, its header in front of its payload: over TLS each buffer is
// a record and a write of its own, and a lone header record held the payload
// back behind the peer's delayed acknowledgement.
//
// Included only by the endpoints' own units, which build as C++17 for
// websocketpp. The policy, Receipt, provides:
//   using Context = ...;              what the manager hands each message
//   static Context ManagerContext();  taken when websocketpp makes a
//                                     connection's manager
//   explicit Receipt(Context);        for a message to send
//   Receipt(Context, Opcode);         for a message that may be received
//   void BeforeChunk(std::string&);   before the receiving processor appends
//   void Sending();                   the message is given its payload whole
// and, if it counts what waits to be sent:
//   void Prepared(Opcode, std::size_t bytes);  the message is framed, to be
//                                     queued; it holds `bytes` until it is
//                                     destroyed (a control frame has its
//                                     opcode by then, a data frame may not)
// A receipt's address names its message while that is being received.
//
// Threads: a message and its manager belong to their endpoint's thread.

#include <websocketpp/frame.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace ArdoWebsocket {

template <class Receipt, class = void>
struct CountsSending : std::false_type {};
template <class Receipt>
struct CountsSending<
    Receipt, std::void_t<decltype(std::declval<Receipt&>().Prepared(websocketpp::frame::opcode::text, std::size_t{}))>>
    : std::true_type {};

template <class Message>
class ReceiptMessageManager;

template <class Receipt>
class ReceiptMessage {
public:
    using ptr = std::shared_ptr<ReceiptMessage>;
    using con_msg_man_type = ReceiptMessageManager<ReceiptMessage>;
    using con_msg_man_ptr = std::shared_ptr<con_msg_man_type>;
    using Opcode = websocketpp::frame::opcode::value;
    using ReceiptType = Receipt;
    using Context = typename Receipt::Context;

    explicit ReceiptMessage(Context context) : receipt_(std::move(context)) {}
    ReceiptMessage(Context context, Opcode op, std::size_t) : receipt_(std::move(context), op), opcode_(op) {}
    ReceiptMessage(const ReceiptMessage&) = delete;
    ReceiptMessage& operator=(const ReceiptMessage&) = delete;

    bool get_prepared() const { return prepared_; }
    void set_prepared(bool value) {
        prepared_ = value;
        if (value && !header_.empty()) {
            // Made anew at its size: inserting the header into the full
            // payload (or reserving for it) would double the string, and so
            // what a queued frame holds.
            std::string framed;
            framed.reserve(header_.size() + payload_.size());
            framed.append(header_).append(payload_);
            payload_.swap(framed);
            header_.clear();
        }
        if constexpr (CountsSending<Receipt>::value) {
            if (value) receipt_.Prepared(opcode_, sizeof(ReceiptMessage) + payload_.capacity());
        }
    }
    bool get_compressed() const { return compressed_; }
    void set_compressed(bool value) { compressed_ = value; }
    bool get_terminal() const { return terminal_; }
    void set_terminal(bool value) { terminal_ = value; }
    bool get_fin() const { return fin_; }
    void set_fin(bool value) { fin_ = value; }
    Opcode get_opcode() const { return opcode_; }
    void set_opcode(Opcode op) { opcode_ = op; }
    const std::string& get_header() const { return header_; }
    void set_header(const std::string& header) { header_ = header; }
    const std::string& get_extension_data() const { return extensionData_; }
    const std::string& get_payload() const { return payload_; }

    // The receiving processor asks for the buffer before each chunk it
    // appends: the point where a message being received is accounted.
    std::string& get_raw_payload() {
        receipt_.BeforeChunk(payload_);
        return payload_;
    }
    // Only messages being sent are given their payload whole.
    void set_payload(const std::string& payload) {
        receipt_.Sending();
        payload_ = payload;
    }
    void set_payload(const void* payload, std::size_t length) {
        receipt_.Sending();
        payload_.assign(static_cast<const char*>(payload), length);
    }
    void append_payload(const std::string& payload) {
        receipt_.Sending();
        payload_.append(payload);
    }
    void append_payload(const void* payload, std::size_t length) {
        receipt_.Sending();
        payload_.append(static_cast<const char*>(payload), length);
    }
    bool recycle() { return false; }

    const Receipt& receipt() const { return receipt_; }

private:
    Receipt receipt_;
    std::string header_;
    std::string extensionData_;
    std::string payload_;
    Opcode opcode_ = websocketpp::frame::opcode::text;
    bool prepared_ = false;
    bool fin_ = true;
    bool terminal_ = false;
    bool compressed_ = false;
};

template <class Message>
class ReceiptMessageManager : public std::enable_shared_from_this<ReceiptMessageManager<Message>> {
public:
    using ptr = std::shared_ptr<ReceiptMessageManager>;
    using weak_ptr = std::weak_ptr<ReceiptMessageManager>;
    using message_ptr = typename Message::ptr;

    ReceiptMessageManager() : context_(Message::ReceiptType::ManagerContext()) {}

    message_ptr get_message() { return std::make_shared<Message>(context_); }
    message_ptr get_message(websocketpp::frame::opcode::value op, std::size_t size) {
        return std::make_shared<Message>(context_, op, size);
    }
    bool recycle(Message*) { return false; }

private:
    typename Message::Context context_;
};

} // namespace ArdoWebsocket
