// The program as Quarrow starts it, on the offscreen platform in folders of the test's own: it logs
// the open of the sample recording and writes the decoder's option values; the test then ends it.
#include "app/CSiblingPrograms.h"
#include "platform/RegistryHive.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempFolder.h"
#include "viewer/app/CFenwoldApp.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{

const char* const SAMPLE = "KSR-F400_SN0001234_2024_03_05__14_04_59.KsnDr";

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class EndToEndTest : public TempFolderTest
{
};

TEST_F(EndToEndTest, TheProgramOpensTheSampleAndWritesTheDecodersOptions)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(Path("config").string()));
    environment.insert("XDG_STATE_HOME", QString::fromStdString(Path("state").string()));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList arguments;
    const std::filesystem::path sample =
        std::filesystem::path(KESTRION_SOURCE_DIR) / "samples/recordings" / SAMPLE;
    for (const std::string& argument : CSiblingPrograms::ViewerArguments(sample.string(), {}))
        arguments << QString::fromStdString(argument);
    program.start(SABLON_PROGRAM, arguments);
    ASSERT_TRUE(program.waitForStarted(5000));

    // The open is the last step of the start-up: the log names it once the window is idle.
    const std::filesystem::path log = Path("state") / "Vok" / "tracent_.log";
    QElapsedTimer clock;
    clock.start();
    while (ReadText(log).find("opened ") == std::string::npos && clock.elapsed() < 20000 &&
           program.state() == QProcess::Running)
        program.waitForFinished(50);
    const std::string text = ReadText(log);
    program.kill();
    program.waitForFinished(5000);
    EXPECT_NE(text.find("opened " + sample.string()), std::string::npos) << text;

    CScopedEnvironment hive;
    hive.Set("XDG_CONFIG_HOME", Path("config").string());
    const CRegistryTree tree = CRegistryHive::User().Read();
    for (const char* name : {"SCALE_TMP", "RESERVE_TMP", "FULL_NAME_TMP"})
    {
        const dt_registry_value* value = tree.FindValue(CFenwoldApp::SETTINGS_KEY, name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(value->text, "") << name;
    }
}

} // namespace
