// The TLS proxy against python's ssl client, both on the same secured link peer (python's ssl,
// which sends its bytes in one write each, so OpenSSL rather than python sets its pace): a
// transfer of 4 MB through the proxy's loopback listener, and a call of one byte there and back.
// Counters: our rate and the python client's best rate, their ratio, the agreed suite as the
// label, and the python client's median small call; Mbed TLS's own AES-GCM as the proxy's floor.
#include "CPeerProcess.h"
#include "TempFolder.h"
#include "tls_proxy/CTlsProxyGateway.h"

#include <benchmark/benchmark.h>
#include <mbedtls/gcm.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace
{

constexpr const char* RELAY_ADDRESS = "127.0.48.20";
constexpr int RELAY_PORT = 52163;
constexpr int LOCAL_PORT = 52162;
// 4,194,304 bytes. The python client, the proxy transfer and the AES-GCM floor all use this size,
// so their rates compare.
constexpr std::size_t TRANSFER = 4u << 20;

// An empty line counts as 0, which never equals RELAY_PORT, so a peer that reported no port fails
// the check in the constructor.
int Number(const std::string& line)
{
    return line.empty() ? 0 : std::stoi(line);
}

// The certificates, the link peer, the python client's figures and the proxy with a client
// connected to its listener.
class CProxyRig
{
public:
    // Every early return leaves m_bReady false, and the proxy benchmarks then skip with an error
    // instead of measuring a half-built link.
    CProxyRig()
    {
        CPeerProcess maker("tls_test_certs.py", {m_Folder.Path("certs").string()});
        if (maker.ReadLine(std::chrono::seconds(60)) != "ok")
            return;
        // The proxy gets this folder in Init and the mapping names the two files without a path,
        // so both are copied here first.
        std::filesystem::create_directories(m_Folder.Path("data"));
        std::filesystem::copy_file(Cert("client_chain.pem"), m_Folder.Path("data") / "client_chain.pem");
        std::filesystem::copy_file(Cert("client.key"), m_Folder.Path("data") / "client.key");
        ::chmod(m_Folder.Path("data/client.key").c_str(), 0600);
        m_pRelay = std::make_unique<CPeerProcess>(
            "tls_bench_peer.py",
            std::vector<std::string>{"serve", RELAY_ADDRESS, std::to_string(RELAY_PORT), Cert("relay.pem"),
                                     Cert("relay.key"), Cert("ca.pem")});
        // Waiting for the port line holds back the python client and the proxy until the peer has
        // reported itself.
        if (Number(m_pRelay->ReadLineStartingWith("port ")) != RELAY_PORT)
            return;
        // Python's figures are taken before the proxy exists, so the two clients do not compete
        // for the peer.
        CPeerProcess python("tls_bench_peer.py",
                            {"client", RELAY_ADDRESS, std::to_string(RELAY_PORT), Cert("client_chain.pem"),
                             Cert("client.key"), Cert("ca.pem"), std::to_string(TRANSFER), "10", "200"});
        // The leading "0" turns a missing line into 0 where std::stod would throw on empty text;
        // "0123.5" still reads as 123.5.
        m_PythonRate = std::stod("0" + python.ReadLineStartingWith("rate ", std::chrono::seconds(60)));
        m_PythonSmallUs = std::stod("0" + python.ReadLineStartingWith("small_us ", std::chrono::seconds(60)));
        // Takes the cipher line of python's connection off the peer's output, so that the read
        // after Login gets the proxy's own line.
        const std::string pythonCipher = m_pRelay->ReadLineStartingWith("cipher ");

        dt_tls_proxy_options options;
        options.listenFormat = "127.0.48.%d";
        options.firstListenIndex = 21;
        options.lastListenIndex = 24;
        options.loginWaitSeconds = 10;
        options.linkTimeoutMs = 10000;
        m_pProxy = std::make_unique<CTlsProxyGateway>(
            tls_data_mapping{{"1", {"client_chain.pem", "client.key"}}}, options);
        std::string address;
        // The order matters: the chain stops at the first step that fails, and the peer's cipher
        // line is only awaited once Login has succeeded.
        if (m_pProxy->Init(m_Folder.Path("data").string(), "1") != 0 ||
            m_pProxy->Connect(LOCAL_PORT, RELAY_ADDRESS, RELAY_PORT, "Kestrion") != 0 ||
            m_pProxy->Login("bench") != 0 || (m_Cipher = m_pRelay->ReadLineStartingWith("cipher ")).empty() ||
            !m_pProxy->GetListenAddress(LOCAL_PORT, address))
            return;
        m_Cipher += " (python: " + pythonCipher + ")";
        m_Client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Without this, Nagle's algorithm could hold back a short request and add delay to the
        // small call.
        const int on = 1;
        ::setsockopt(m_Client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in proxy{};
        proxy.sin_family = AF_INET;
        proxy.sin_port = htons(LOCAL_PORT);
        ::inet_pton(AF_INET, address.c_str(), &proxy.sin_addr);
        // A python rate of 0 also counts as not ready, because the transfer benchmark divides by
        // it.
        m_bReady = ::connect(m_Client, reinterpret_cast<const sockaddr*>(&proxy), sizeof proxy) == 0 &&
                   m_PythonRate > 0;
    }
    // Also runs after an early return, when the socket may still be -1 and the proxy null. The
    // client's connection is closed before the proxy is stopped.
    ~CProxyRig()
    {
        if (m_Client >= 0)
            ::close(m_Client);
        if (m_pProxy)
        {
            m_pProxy->Stop();
            m_pProxy->Exit();
        }
    }
    CProxyRig(const CProxyRig&) = delete;
    CProxyRig& operator=(const CProxyRig&) = delete;

    bool Ready() const { return m_bReady; }
    double PythonRate() const { return m_PythonRate; }
    double PythonSmallUs() const { return m_PythonSmallUs; }
    // The suite and version the link peer agreed with the proxy.
    const std::string& Cipher() const { return m_Cipher; }

    // Asks the link peer for `size` bytes through the proxy and reads them all.
    bool Exchange(std::size_t size)
    {
        // The request is the size in decimal and a newline: "4194304\n" for a transfer, "1\n" for
        // the small call.
        const std::string line = std::to_string(size) + "\n";
        if (::send(m_Client, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
            return false;
        std::size_t got = 0;
        while (got < size)
        {
            // Never asks for more than the rest of this reply. With a buffer of 1 MiB, a 4 MiB
            // transfer takes at least four reads. A closed connection or an error ends the
            // exchange as failed.
            const ssize_t n = ::recv(m_Client, m_Buffer.data(), std::min(m_Buffer.size(), size - got), 0);
            if (n <= 0)
                return false;
            got += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    std::string Cert(const std::string& name) const { return m_Folder.Path("certs/" + name).string(); }

    // Declared first and so destroyed last, after the proxy and the link peer that were given
    // paths inside it.
    CTempFolder m_Folder{"tls-proxy-bench"};
    std::unique_ptr<CPeerProcess> m_pRelay;
    std::unique_ptr<CTlsProxyGateway> m_pProxy;
    int m_Client = -1;
    bool m_bReady = false;
    double m_PythonRate = 0;
    double m_PythonSmallUs = 0;
    std::string m_Cipher;
    // Allocated with the rig, so no timed exchange pays for it.
    std::vector<char> m_Buffer = std::vector<char>(1u << 20);
};

// Built on first use, ahead of the timed loop, then shared: both proxy benchmarks run over the
// same connection.
CProxyRig& Rig()
{
    static CProxyRig rig;
    return rig;
}

void BM_ProxyTransfer4MB(benchmark::State& state)
{
    CProxyRig& rig = Rig();
    if (!rig.Ready())
    {
        state.SkipWithError("the secured link is not up");
        return;
    }
    // Timed here as well, because the rate and its ratio to python's are computed inside the
    // benchmark.
    double seconds = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!rig.Exchange(TRANSFER))
            state.SkipWithError("transfer failed");
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Ten transfers in 0.05 s give 41,943,040 / 0.05, about 838.9 million bytes per second, shown
    // as 838.9 MB_per_s. An over_python above 1 means the proxy was faster.
    const double rate = static_cast<double>(TRANSFER) * static_cast<double>(state.iterations()) / seconds;
    state.SetBytesProcessed(static_cast<std::int64_t>(TRANSFER) * state.iterations());
    state.counters["MB_per_s"] = rate / 1e6;
    state.counters["python_MB_per_s"] = rig.PythonRate() / 1e6;
    state.counters["over_python"] = rate / rig.PythonRate();
    state.SetLabel(rig.Cipher());
}
// Real time, because this thread mostly waits in recv while the work is done elsewhere; its CPU
// time would miss that.
BENCHMARK(BM_ProxyTransfer4MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProxySmallCall(benchmark::State& state)
{
    CProxyRig& rig = Rig();
    if (!rig.Ready())
    {
        state.SkipWithError("the secured link is not up");
        return;
    }
    for (auto _ : state)
        if (!rig.Exchange(1))
            state.SkipWithError("call failed");
    state.counters["python_small_us"] = rig.PythonSmallUs();
}
// The floor of the proxy's rate: Mbed TLS's own AES-GCM decrypting 4 MB in records of 16 KiB.
void BM_MbedTlsGcmFloor(benchmark::State& state)
{
    const unsigned keyBits = static_cast<unsigned>(state.range(0));
    // Room for the 256-bit key; the 128-bit run uses the first 16 bytes.
    const unsigned char key[32] = {7};
    unsigned char iv[12] = {};
    unsigned char tag[16] = {};
    std::vector<unsigned char> record(16384);
    std::vector<unsigned char> plain(record.size());
    mbedtls_gcm_context gcm;
    mbedtls_gcm_init(&gcm);
    // The key is set once, outside the loop, so key expansion is not part of the figure.
    mbedtls_gcm_setkey(&gcm, MBEDTLS_CIPHER_ID_AES, key, keyBits);
    for (auto _ : state)
        for (std::size_t done = 0; done < TRANSFER; done += record.size())
        {
            // In decrypt mode this call computes the tag and does not compare it, so a made-up
            // record will do as input. Each iteration handles 4 MiB / 16 KiB = 256 records.
            mbedtls_gcm_crypt_and_tag(&gcm, MBEDTLS_GCM_DECRYPT, record.size(), iv, sizeof iv, nullptr, 0,
                                      record.data(), plain.data(), sizeof tag, tag);
            benchmark::DoNotOptimize(plain.data());
        }
    mbedtls_gcm_free(&gcm);
    state.SetBytesProcessed(static_cast<std::int64_t>(TRANSFER) * state.iterations());
}
BENCHMARK(BM_MbedTlsGcmFloor)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

// Shown in microseconds, the unit of the python_small_us counter beside it.
BENCHMARK(BM_ProxySmallCall)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
