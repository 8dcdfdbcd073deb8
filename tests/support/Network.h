// A network controller for the host firmware, with the far end scripted by the test.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/PppoeData.h"
#include "platform/uefi/Dhcp4.h"
#include "tests/host/Variables.h"

namespace Host {

class Network {
 public:
  static constexpr EthernetAddress OwnAddress = {2, 0, 0, 0, 0, 1};
  static constexpr EFI_IPv4_ADDRESS LeasedAddress = {198, 51, 100, 100};
  static constexpr EFI_IPv4_ADDRESS Router = {198, 51, 100, 1};

  // Installs the service bindings of DHCP4, UDP4, TCP4 and Managed Network on a new handle.
  Network();
  ~Network();

  EFI_HANDLE Controller = nullptr;
  UINTN OpenChildren() const { return Children.size(); }
  UINTN UnrecycledPackets = 0;

  enum class DhcpServer { Leases, Refuses, Silent } Dhcp = DhcpServer::Leases;
  EFI_DHCP4_STATE DhcpState = Dhcp4Stopped;

  // Gives the answer to a datagram for a server, if there is one.
  std::function<std::optional<Bytes>(const EFI_IPv4_ADDRESS& Server, const Bytes& Datagram)> OnDatagram;

  // Gives the segments of the answer to a request. An empty segment closes the connection.
  std::function<std::deque<std::string>(const std::string& Request)> OnRequest;

  // Sees every whole Ethernet frame that is sent.
  std::function<void(const Bytes& Frame)> OnFrame;
  void DeliverFrame(Bytes Frame);

  struct Child;

 private:
  struct Binding;

  std::deque<std::unique_ptr<Binding>> Bindings;
  std::deque<std::unique_ptr<Child>> Children;
};

// The reply of a name server that knows Address for whatever is asked.
Bytes DnsReply(const Bytes& Query, const EFI_IPv4_ADDRESS& Address);

// Fields: header lines of its own, each ended by \r\n.
std::string HttpOk(const std::string& Body, const std::string& Fields = "");

// Deflated, with the header of zlib's WindowBits: 31 gzip, 15 zlib, -15 none.
std::string Deflated(const std::string& Content, int WindowBits);

// An archive with one deflated entry.
std::string ZipOf(const std::string& Name, const std::string& Content);

}  // namespace Host
