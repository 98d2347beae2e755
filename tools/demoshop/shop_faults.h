// Addresses under /fault/ at which the demo shop misbehaves on purpose, so that the clients' tests
// meet a real server that fails: error statuses, a connection cut mid-body, a stalled answer, a body
// longer than announced, chunked and slow bodies, a partial answer nobody asked for, and the request's
// own headers echoed back. They are served
// only when the shop is started with faults switched on. Body bytes follow FaultBodyByte.
#pragma once

#include <atomic>
#include <cstddef>

namespace httplib {
class Server;
}

// The byte at an offset of every body that the fault addresses send.
char FaultBodyByte(std::size_t offset);

void AddFaultRoutes(httplib::Server& server, const std::atomic<bool>& stopping);
