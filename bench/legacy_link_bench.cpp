// The older-line link over a pseudo-terminal whose far end is a peer thread that charges the line
// time of 9600 8E1 (11 bits a byte: 1.146 ms, 872.7 bytes/s) for every request and reply byte.
// Paced figures are the payload rate as a share of the line rate ("line_share"), to set against
// the framing limit of each request; unpaced ones the CPU a frame costs against CRC-16 and
// stuffing alone.
#include "BenchSupport.h"
#include "legacy_gateway/CLegacyRelayProxy.h"
#include "legacy_gateway/LegacyFrameCodec.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace LegacyFrameCodec;

namespace
{

constexpr double BYTE_MS = 11.0 / 9.6;
constexpr double LINE_BYTES_PER_SECOND = 9600.0 / 11.0;

// Paced runs take three seconds each to steady their figures; the smoke run one read.
double PacedMinTime()
{
    return BenchSupport::IsSmokeRun() ? 0.01 : 3.0;
}

// Answers native reads (0x02) and recorder requests (0x30) or Modbus reads (3) of slave 1 with
// payloads of one byte value.
class CPacedDevice
{
public:
    // samples: the samples per channel of the one disturbance record it holds.
    CPacedDevice(bool modbus, std::uint8_t fill, unsigned samples = 0)
        : m_Modbus(modbus), m_Fill(fill), m_Samples(samples)
    {
        int slave = -1;
        char name[128] = {};
        if (::openpty(&m_Master, &slave, name, nullptr, nullptr) != 0)
            std::abort();
        ::close(slave);
        m_Path = name;
        ::setenv("QUARROW_COM_PORTS", ("COM60=" + m_Path).c_str(), 1);
        m_Thread = std::thread([this] { Run(); });
    }
    ~CPacedDevice()
    {
        m_Stop = true;
        m_Thread.join();
        ::close(m_Master);
    }

private:
    void Run()
    {
        std::vector<std::uint8_t> buffer;
        while (!m_Stop)
        {
            pollfd descriptor{m_Master, POLLIN, 0};
            if (::poll(&descriptor, 1, 20) <= 0)
                continue;
            std::uint8_t chunk[1024];
            const ssize_t count = ::read(m_Master, chunk, sizeof chunk);
            if (count <= 0)
                continue;
            buffer.insert(buffer.end(), chunk, chunk + count);
            for (std::vector<std::uint8_t> reply; Answer(buffer, reply);)
                Send(reply);
        }
    }
    // The request's bytes cross the line first, then the reply's, a few bytes at a time.
    void Send(const std::vector<std::uint8_t>& reply) const
    {
        const auto byteTime = std::chrono::nanoseconds(static_cast<long>(BYTE_MS * 1e6));
        auto due = std::chrono::steady_clock::now() + byteTime * static_cast<long>(m_RequestBytes);
        for (std::size_t at = 0; at < reply.size(); at += 4)
        {
            const std::size_t count = std::min<std::size_t>(4, reply.size() - at);
            due += byteTime * static_cast<long>(count);
            std::this_thread::sleep_until(due);
            if (::write(m_Master, reply.data() + at, count) < 0)
                return;
        }
    }
    // Takes one whole request off the buffer and builds its reply; false when none is complete.
    bool Answer(std::vector<std::uint8_t>& buffer, std::vector<std::uint8_t>& reply)
    {
        if (m_Modbus)
        {
            if (buffer.size() < 8)
                return false;
            if (buffer[1] != 3)
            {
                buffer.erase(buffer.begin());
                return Answer(buffer, reply);
            }
            const std::size_t bytes = 2u * buffer[5];
            std::vector<std::uint8_t> body = {buffer[0], 3, static_cast<std::uint8_t>(bytes)};
            body.insert(body.end(), bytes, m_Fill);
            reply = BuildModbusRequest(body);
            m_RequestBytes = 8;
            buffer.erase(buffer.begin(), buffer.begin() + 8);
            return true;
        }
        while (!buffer.empty() && buffer[0] != START_BYTE)
            buffer.erase(buffer.begin());
        // One frame: start, address, length n, code, n data bytes and the CRC, every later 0x5A
        // followed by a stuffed 0xFD.
        std::vector<std::uint8_t> frame;
        std::size_t at = 0;
        while (at < buffer.size() && (frame.size() < 4 || frame.size() < 6u + frame[2]))
        {
            frame.push_back(buffer[at]);
            if (at > 0 && buffer[at] == START_BYTE && at + 1 < buffer.size() && buffer[at + 1] == STUFF_BYTE)
                ++at;
            ++at;
        }
        if (frame.size() < 4 || frame.size() < 6u + frame[2])
            return false;
        m_RequestBytes = at;
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(at));
        std::vector<std::uint8_t> data;
        if (frame[3] == 0x30)
            data = Recorder(frame);
        else
        {
            data = {frame[4]};
            data.insert(data.end(), frame[5], m_Fill);
        }
        reply = Stuff(BuildNativeFrame(frame[1], frame[3] | 0x80, data));
        return true;
    }
    // One record of m_Samples samples per channel, in blocks of 32, every sample word the fill.
    std::vector<std::uint8_t> Recorder(const std::vector<std::uint8_t>& frame) const
    {
        const std::uint8_t sub = frame[4];
        if (sub == 2)
        {
            std::vector<std::uint8_t> data = {2, 1, 0, 0, 0x10, 0x27, 30, 14, 17, 12, 0xEA, 0x07};
            data.push_back(static_cast<std::uint8_t>(m_Samples & 0xFF));
            data.push_back(static_cast<std::uint8_t>(m_Samples >> 8));
            return data;
        }
        if (sub != 3)
            return {sub, 1, 1, 1};
        const unsigned block = frame[7] | frame[8] << 8;
        const unsigned k = block - 1 >= m_Samples ? 0 : std::min(32u, m_Samples - (block - 1));
        std::vector<std::uint8_t> data = {3, 1, frame[6], static_cast<std::uint8_t>(k), frame[7], frame[8]};
        data.insert(data.end(), 2 * k, m_Fill);
        return data;
    }
    bool m_Modbus;
    std::uint8_t m_Fill;
    unsigned m_Samples;
    int m_Master = -1;
    std::string m_Path;
    std::size_t m_RequestBytes = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

void Paced(benchmark::State& state, bool modbus, std::uint8_t fill, std::uint16_t object, std::size_t count)
{
    CPacedDevice device(modbus, fill);
    // The line's own bounds; the peer never answers "AT", so the link takes it for a direct line.
    CLegacySerialLink link(60);
    if (!link.IsOpen())
        std::abort();
    std::vector<std::uint8_t> destination(count);
    for (auto _ : state)
    {
        const int result =
            modbus ? link.ModbusRequest(1, object, count, destination.data(), MODBUS_READ_HOLDING, nullptr, 0)
                   : link.ReadObject(1, object, static_cast<std::uint8_t>(count), destination.data());
        if (result != 0)
            state.SkipWithError("the read failed");
    }
    state.counters["line_share"] = benchmark::Counter(static_cast<double>(state.iterations()) *
                                                          static_cast<double>(count) / LINE_BYTES_PER_SECOND,
                                                      benchmark::Counter::kIsRate);
}

void BM_NativeReadPaced(benchmark::State& state)
{
    Paced(state, false, 0x11, 0x10, 64);
}
BENCHMARK(BM_NativeReadPaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(PacedMinTime());

// Every payload byte 0x5A, so every one is stuffed.
void BM_NativeReadPacedStuffed(benchmark::State& state)
{
    Paced(state, false, 0x5A, 0x10, 64);
}
BENCHMARK(BM_NativeReadPacedStuffed)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(PacedMinTime());

// The recorder's file window: 32 bytes of register 144.
void BM_ModbusWindowPaced(benchmark::State& state)
{
    Paced(state, true, 0x11, 288, 32);
}
BENCHMARK(BM_ModbusWindowPaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(PacedMinTime());

// Value reads by key, as GetValue makes them: one 2-byte object read per key.
void BM_GetValuePaced(benchmark::State& state)
{
    CPacedDevice device(false, 0x11);
    CLegacyRelayProxy session(60, false, "/models/", false);
    if (!session.CreateLink())
        std::abort();
    session.SetSlaveAddress(1);
    const auto keys = static_cast<int>(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0))));
    std::string text;
    std::string error;
    for (auto _ : state)
        for (int key = 0; key < keys; ++key)
            if (!session.ReadValue("P/V_ID_00" + std::to_string(10 + key % 80) + "_FACTOR_0.1", text, error))
                state.SkipWithError("the read failed");
    state.counters["keys_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * keys, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GetValuePaced)->Arg(100)->Arg(400)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The native download of one record (three analog channels and the digital one, as the sample
// INI describes them) into its .dsb file and disturb.asc: the samples' payload against the line
// rate, to set against 64 / (11 + 76) for a block of 32 samples.
void DownloadPaced(benchmark::State& state, std::uint8_t fill)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kestrion-bench-legacy-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "DisturbanceRecorderIni");
    std::ofstream(folder / "DisturbanceRecorderIni" / "MTR312.INI")
        << "[INFO]\nDIGITAL_CHANNEL_NUMBER=16\nNUMBER_OF_ANALOG_CHANNEL=3\nNUMBER_OF_DIGITAL_TRACKS=2\n"
           "DIGI_UPDATE_RATE=2\n[A_CHANNEL_1]\nUNIT=A\n[A_CHANNEL_2]\nUNIT=A\n[A_CHANNEL_3]\nUNIT=kV\n";
    // The record files go to TMP; the folder is gone again after the run, and so is the setting.
    ::setenv("TMP", folder.c_str(), 1);
    const auto samples =
        static_cast<unsigned>(BenchSupport::Scaled(static_cast<std::size_t>(state.range(0))));
    CPacedDevice device(false, fill, samples);
    CLegacyRelayProxy session(60, false, folder.string() + "/", false);
    if (!session.CreateLink())
        std::abort();
    session.SetSlaveAddress(1);
    session.SetModelName("MTR312");
    std::string name;
    std::string reason;
    for (auto _ : state)
    {
        if (!session.PrepareRecordDownload(1, name, reason) || !session.DownloadRecord())
            state.SkipWithError("the download failed");
        state.PauseTiming();
        std::filesystem::remove(name);
        std::filesystem::remove(name + ".dsb");
        state.ResumeTiming();
    }
    const double payload = 4.0 * 2.0 * samples;
    state.counters["line_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * payload / LINE_BYTES_PER_SECOND,
                           benchmark::Counter::kIsRate);
    ::unsetenv("TMP");
    std::filesystem::remove_all(folder);
}

void BM_NativeDownloadPaced(benchmark::State& state)
{
    DownloadPaced(state, 0x11);
}
BENCHMARK(BM_NativeDownloadPaced)
    ->Arg(1000)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every sample byte 0x5A, so every one is stuffed.
void BM_NativeDownloadPacedStuffed(benchmark::State& state)
{
    DownloadPaced(state, 0x5A);
}
BENCHMARK(BM_NativeDownloadPacedStuffed)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Unpaced CPU per frame: building, stuffing and delivering a 64-byte reply, against CRC-16 and
// stuffing alone.
void BM_ReplyFrameCpu(benchmark::State& state)
{
    std::vector<std::uint8_t> data(65, 0x5A);
    data[0] = 0x10;
    std::vector<std::uint8_t> destination(64);
    dt_reply_expect expect;
    expect.address = 1;
    expect.code = 0x02;
    expect.object = 0x10;
    expect.destination = destination.data();
    expect.count = 64;
    for (auto _ : state)
    {
        const std::vector<std::uint8_t> image = Stuff(BuildNativeFrame(1, 0x82, data));
        benchmark::DoNotOptimize(DeliverNativeReply(1, 0x82, data.data(), data.size(), expect));
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_ReplyFrameCpu);

void BM_CrcAndStuffAlone(benchmark::State& state)
{
    std::vector<std::uint8_t> frame(71, 0x5A);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Crc(frame.data() + 1, frame.size() - 3));
        const std::vector<std::uint8_t> image = Stuff(frame);
        benchmark::DoNotOptimize(image.data());
    }
}
BENCHMARK(BM_CrcAndStuffAlone);

} // namespace

BENCHMARK_MAIN();
