// The desktop web client: libcurl's multi interface, polled from the frame loop. libcurl is
// opened with dlopen when the client is made (on the first request), not linked, so a run
// that makes no request never loads it and its TLS, Kerberos, LDAP and ssh dependencies.
#pragma once

#include <memory>

#include "engine/web/web_client.h"

namespace platform {

// Makes a client; when libcurl cannot be loaded the client refuses every request saying why.
std::unique_ptr<engine::WebClient> makeCurlWebClient();

} // namespace platform
