#pragma once
// A Mox service that answers the first request it receives with that
// request's data, on a thread of its own.

#include "testing/mox-peer/mox_peer.h"

#include <QString>

#include <thread>

namespace dravikclient {

class AnsweringPeer {
public:
    AnsweringPeer()
        : thread_([this] {
              // Request frames after the routing id: head, kind, method, response id,
              // target, sub-target, has-data, length, data.
              if (const auto request = peer_.receive()) {
                  peer_.send(request->routingId,
                             ardo::testing::MoxPeer::response(request->frames.at(3), 0, request->frames.at(8)));
              }
          }) {}
    ~AnsweringPeer() { thread_.join(); }
    AnsweringPeer(const AnsweringPeer&) = delete;
    AnsweringPeer& operator=(const AnsweringPeer&) = delete;

    QString endpoint() const { return QString::fromStdString(peer_.endpoint()); }

private:
    ardo::testing::MoxPeer peer_;
    std::thread thread_;
};

} // namespace dravikclient
