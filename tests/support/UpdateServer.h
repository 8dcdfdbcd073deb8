// An update server and its name server, behind a scripted network controller.
#pragma once

#include <map>

#include "BuildSettings.h"
#include "platform/base/Protocol.h"
#include "platform/uefi/Ip4.h"
#include "tests/support/Network.h"

inline constexpr char INDEX_PATH[] = "/pub/TOVU/mb/idx/AM4/private/SARVO-T810Q-V.idx";
inline const int RUNNING_VERSION = std::stoi(TOVU_FIRMWARE_VERSION);

inline std::string IndexOf(int Version, const std::string& Path) {
  return "<version>" + std::to_string(Version) + "\r\n<release-date>1/2/2020\r\n<path>" + Path + "\r\n";
}

struct Server : Host::Network {
  // Both handlers capture this, so the server must stay where it was built.
  explicit Server(const EFI_GUID& AddressProtocol = EFI_IP4_CONFIG2_PROTOCOL_GUID) : AddressProtocol(AddressProtocol) {
    InstallProtocol(Controller, this, AddressProtocol);
    OnDatagram = [this](const EFI_IPv4_ADDRESS& NameServer, const Host::Bytes& Query) -> std::optional<Host::Bytes> {
      Asked.push_back(NameServer);
      // The present query is already counted: with UnansweredQueries at 2, the first two get no
      // reply and the third does.
      if (Asked.size() <= UnansweredQueries) return std::nullopt;
      return Host::DnsReply(Query, {203, 0, 113, 80});
    };
    OnRequest = [this](const std::string& Request) -> std::deque<std::string> {
      LastRequest = Request;
      // Cuts the path out of the request line. In "GET /a HTTP/1.1" the path starts at 4 and "
      // HTTP" at 6, which leaves the two characters "/a".
      const auto Found = Answers.find(Request.substr(4, Request.find(" HTTP") - 4));
      return Found == Answers.end() ? std::deque<std::string>{"HTTP/1.1 404 Not Found\r\n\r\n"} : Found->second;
    };
  }
  // The protocol points at this object, so it must go before the object does.
  ~Server() { UninstallProtocol(Controller, this, AddressProtocol); }

  void Offer(const std::string& Path, const std::string& Content) { Answers[Path] = {Host::HttpOk(Content)}; }

  const EFI_GUID AddressProtocol;
  std::map<std::string, std::deque<std::string>> Answers;
  UINTN UnansweredQueries = 0;
  std::vector<EFI_IPv4_ADDRESS> Asked;
  std::string LastRequest;
};
