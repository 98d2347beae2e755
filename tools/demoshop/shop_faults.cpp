#include "shop_faults.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kBinary = "application/octet-stream";
constexpr std::size_t kMaxFaultBody = 64u << 20;  // bodies the fault addresses are asked to make

std::size_t SizeParam(const httplib::Request& request, const char* key, std::size_t fallback) {
  if (!request.has_param(key)) return fallback;
  const std::string text = request.get_param_value(key);
  std::size_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return fallback;
    value = value * 10 + static_cast<std::size_t>(c - '0');
    if (value > kMaxFaultBody) return kMaxFaultBody;
  }
  return value;
}

// The fault addresses answer whole, whatever range a request asks for; the server would otherwise
// cut a range out of their bodies (or call a chunked answer partial).
void IgnoreRange(const httplib::Request& request) { const_cast<httplib::Request&>(request).ranges.clear(); }

std::string Body(std::size_t offset, std::size_t length) {
  std::string bytes(length, '\0');
  for (std::size_t i = 0; i < length; ++i) bytes[i] = FaultBodyByte(offset + i);
  return bytes;
}

// The fault body of `size` bytes in chunked transfer coding, no length announced.
void SendChunked(httplib::Response& response, std::size_t size) {
  response.set_chunked_content_provider(kBinary, [size](std::size_t offset, httplib::DataSink& sink) {
    if (offset >= size) {
      sink.done();
      return true;
    }
    const std::size_t n = std::min<std::size_t>(size - offset, 1024);
    return sink.write(Body(offset, n).data(), n);
  });
}

// Sleeps in small steps, so that a stopping shop or a client that went away ends the wait.
void Pause(std::chrono::milliseconds total, const std::atomic<bool>& stopping, httplib::DataSink* sink) {
  const auto end = std::chrono::steady_clock::now() + total;
  while (std::chrono::steady_clock::now() < end && !stopping) {
    if (sink && !sink->is_writable()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

char FaultBodyByte(std::size_t offset) { return static_cast<char>('a' + offset % 26); }

void AddFaultRoutes(httplib::Server& server, const std::atomic<bool>& stopping) {
  // /fault/status/CODE: that status with a short body.
  server.Get(R"(/fault/status/(\d{3}))", [](const httplib::Request& request, httplib::Response& response) {
    response.status = std::stoi(request.matches[1].str());
    response.set_content("status " + request.matches[1].str(), "text/plain");
  });
  // /fault/body?length=N: a plain answer of N bytes (also with ?delay=MS before each 1024 bytes).
  server.Get("/fault/body", [&stopping](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    const std::size_t length = SizeParam(request, "length", 1000);
    const auto delay = std::chrono::milliseconds(SizeParam(request, "delay", 0));
    response.set_content_provider(
        length, kBinary, [&stopping, delay](std::size_t offset, std::size_t left, httplib::DataSink& sink) {
          if (delay.count() > 0) Pause(delay, stopping, &sink);
          const std::size_t n = std::min<std::size_t>(left, 1024);
          return !stopping && sink.write(Body(offset, n).data(), n);
        });
  });
  // /fault/cut?length=N&send=M: N bytes announced, M sent, then the connection closes.
  server.Get("/fault/cut", [](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    const std::size_t length = SizeParam(request, "length", 5000);
    const std::size_t send = std::min(length, SizeParam(request, "send", 3000));
    response.set_content_provider(length, kBinary,
                                  [send](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    if (offset < send)
                                      sink.write(Body(offset, send - offset).data(), send - offset);
                                    return false;
                                  });
  });
  // /fault/longer?length=N&send=M: N bytes announced, M > N sent.
  server.Get("/fault/longer", [](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    const std::size_t length = SizeParam(request, "length", 1000);
    const std::size_t send = std::max(length, SizeParam(request, "send", 3000));
    response.set_content_provider(length, kBinary,
                                  [send](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                    return sink.write(Body(offset, send - offset).data(), send - offset);
                                  });
  });
  // /fault/stall?phase=head|body&seconds=S: no answer, or a header and then no body, for S seconds.
  server.Get("/fault/stall", [&stopping](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    const auto wait = std::chrono::seconds(SizeParam(request, "seconds", 30));
    if (request.get_param_value("phase") != "body") {
      Pause(wait, stopping, nullptr);
      response.set_content("late", "text/plain");
      return;
    }
    response.set_content_provider(1000, kBinary,
                                  [&stopping, wait](std::size_t, std::size_t, httplib::DataSink& sink) {
                                    Pause(wait, stopping, &sink);
                                    return false;
                                  });
  });
  // /fault/chunked?size=N: N bytes in chunked transfer coding, no length announced.
  server.Get("/fault/chunked", [](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    const std::size_t size = SizeParam(request, "size", 2500);
    SendChunked(response, size);
  });
  // /fault/partial?length=N: a 206 with a Content-Range although the request asked for no range.
  server.Get("/fault/partial", [](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    const std::size_t length = SizeParam(request, "length", 1000);
    response.status = 206;
    response.set_header("Content-Range",
                        "bytes 100-" + std::to_string(100 + length - 1) + "/" + std::to_string(100 + length));
    response.set_content(Body(100, length), kBinary);
  });
  // /fault/norange?length=N: a whole answer in chunked coding whatever range was asked for.
  server.Get("/fault/norange", [](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    const std::size_t size = SizeParam(request, "length", 10000);
    SendChunked(response, size);
  });
  // /fault/empty: a length of 0.
  server.Get("/fault/empty", [](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    response.set_content("", kBinary);
  });
  // /fault/redirect?to=URL: a redirect to anywhere.
  server.Get("/fault/redirect", [](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    response.set_redirect(request.get_param_value("to"));
  });
  // /fault/headers (GET or POST): the request's headers, "name: value" a line, names in lower case
  // and in order. A range that the request asks for is served as asked.
  const auto headers = [](const httplib::Request& request, httplib::Response& response) {
    std::vector<std::string> lines;
    for (const auto& [name, value] : request.headers) {
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (lower != "remote_addr" && lower != "remote_port") lines.push_back(lower + ": " + value + "\n");
    }
    std::sort(lines.begin(), lines.end());
    std::string body;
    for (const std::string& line : lines) body += line;
    response.set_content(body, "text/plain");
  };
  server.Get("/fault/headers", headers);
  server.Post("/fault/headers", headers);
  // /fault/echo (POST): the body back, with the request's content type in X-Posted-Type.
  server.Post("/fault/echo", [](const httplib::Request& request, httplib::Response& response) {
    IgnoreRange(request);
    response.set_header("X-Posted-Type", request.get_header_value("Content-Type"));
    response.set_content(request.body, kBinary);
  });
}
