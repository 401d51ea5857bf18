// The console's "System" window reached over the link.
#pragma once

#include <memory>

#include "panel/console_port.h"
#include "platform/link/link_transport.h"

namespace kelvo::panel {

class LinkConsolePort final : public ConsolePort {
 public:
  void Attach(std::unique_ptr<link::LinkConnection> connection) {
    connection_ = std::move(connection);
  }
  bool Attached() const { return connection_ != nullptr; }
  link::RemoteWindow System() const {
    return connection_ ? link::RemoteWindow{connection_->Channel(), link::window_id::System}
                       : link::RemoteWindow{};
  }
  void Send(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam,
            std::span<const std::uint8_t> data) override {
    if (connection_) System().Send(message, wparam, lparam, data);
  }
  // No reply is awaited: the console takes it when it can.
  void Post(std::uint32_t message, std::uint64_t wparam, std::int64_t lparam) {
    if (connection_) System().Post(message, wparam, lparam);
  }
  void Detach() { connection_.reset(); }

 private:
  std::unique_ptr<link::LinkConnection> connection_;
};

}  // namespace kelvo::panel
