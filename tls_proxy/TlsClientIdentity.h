#pragma once

// The client identity the proxy shows a relay of a security version: a PEM file with the client's
// certificate followed by the certificate of the authority that issued it, and a PEM file with the
// client's private key (unencrypted, readable by the owner only). Both lie in the TLS data folder;
// none is shipped with the program, the settings name them.

#include <map>
#include <string>

struct TlsClientIdentity
{
    std::string certificateChainFile;
    std::string privateKeyFile;
};

// Security version text -> identity; "1" and "2" in the program.
using tls_data_mapping = std::map<std::string, TlsClientIdentity>;
