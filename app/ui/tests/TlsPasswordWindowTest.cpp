// The connection password dialog over a TLS-secured link to the simulated relay (python ssl, the
// test's own authority): a refused password keeps the dialog for another try, the accepted one
// ends it, and a refusal with a delay shows the countdown.
#include "CPeerProcess.h"
#include "RpcTestPeers.h"
#include "UiTestSupport.h"
#include "app/ui/CDlgEnterDevicePassword.h"
#include "app/ui/CDlgPasswordDelay.h"
#include "app/ui/CPasswordEdit.h"
#include "app/ui/CQtPasswordDialogs.h"
#include "connection/CDeviceAccessManager.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <sys/stat.h>

namespace
{

// Adds a TLS link to a simulated relay to the frame fixture. A test calls Start() and then Link(),
// types into the password dialog, and reads from the relay's output which password arrived there.
class TlsPasswordWindowTest : public FrameTest
{
protected:
    // The proxy is stopped while the application that owns it still exists. The relay goes last,
    // so it outlives the program that is connected to it.
    void TearDown() override
    {
        if (m_App)
        {
            m_App->GetTlsProxy().Stop();
            m_App->GetTlsProxy().Exit();
            m_App->SetSecureConnection(false);
        }
        FrameTest::TearDown();
        m_Relay.reset();
    }

    // The test's certificates, the identity in the application's TLS data folder, the relay with
    // its TLS listener, and the proxy's link to it.
    bool Link(const std::string& address, const std::string& refusal)
    {
        const std::filesystem::path certs = Folder() / "certs";
        CPeerProcess maker("tls_test_certs.py", {certs.string()});
        // The script reports "ok" when it is done; copying earlier could find files missing or
        // half written.
        if (maker.ReadLine(std::chrono::seconds(60)) != "ok")
            return false;
        const std::filesystem::path data = m_App->GetTlsDataFolder();
        std::filesystem::create_directories(data);
        // The copies carry the same 1 in their names that Init() is given below. This form of
        // copy_file throws on failure, so a missing certificate ends the test here.
        std::filesystem::copy_file(certs / "client_chain.pem", data / "identity1_chain.pem",
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(certs / "client.key", data / "identity1_key.pem",
                                   std::filesystem::copy_options::overwrite_existing);
        ::chmod((data / "identity1_key.pem").c_str(), 0600);
        m_Relay = std::make_unique<CPeerProcess>(
            "relay_sim.py", std::vector<std::string>{
                                "--address", address, "--lifetime", "60", "--tls-port", "52163", "--tls-cert",
                                (certs / "relay.pem").string(), "--tls-key", (certs / "relay.key").string(),
                                "--tls-ca", (certs / "ca.pem").string(), "--login-refusal", refusal});
        // Both lines are awaited before the proxy connects, so that the relay has announced its
        // ports by then.
        if (PeerPort(*m_Relay) <= 0 || m_Relay->ReadLineStartingWith("tls-port ").empty())
            return false;
        CTlsProxy& proxy = m_App->GetTlsProxy();
        m_App->SetSecureConnection(true);
        // Zero means success for both calls, and Connect() is tried only after Init() has
        // succeeded. The remote port 52163 must match the --tls-port above.
        return proxy.Init(data.string(), "1") == 0 && proxy.Connect(52162, address, 52163, "Kestrion") == 0;
    }

    // Empty until Link() starts it; a member, so that the relay keeps running until TearDown().
    std::unique_ptr<CPeerProcess> m_Relay;
};

void Type(CPasswordEdit& edit, const QString& text)
{
    edit.setFocus();
    QTest::keyClicks(&edit, text);
}

} // namespace

// The dialog is shown without a modal loop, so the test itself can click OK and check the outcome
// straight afterwards.
TEST_F(TlsPasswordWindowTest, ARefusedPasswordIsAskedAgainAndTheAcceptedOneEndsTheDialog)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Link("127.0.44.210", "3"));
    CDlgEnterDevicePassword dialog(*m_App, "", CDlgEnterDevicePassword::MODE_CONNECTION,
                                   &m_App->GetDeviceAccessManager(), m_Frame.get());
    dialog.show();
    Type(*dialog.GetPasswordEdit(), "wrong");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetErrorLabel()->text(), "Invalid Password!");
    // The password was sent over the link and refused by the relay, not turned down by the dialog
    // itself.
    EXPECT_EQ(m_Relay->ReadLineStartingWith("login "), "wrong");
    SaveShot(dialog, "tls_password_refused");

    // Nothing clears the field here, yet the relay must receive "secret" alone, so the dialog has
    // to drop the refused text itself.
    Type(*dialog.GetPasswordEdit(), "secret");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_Relay->ReadLineStartingWith("login "), "secret");
}

TEST_F(TlsPasswordWindowTest, ARefusalWithADelayCountsDown)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Link("127.0.44.211", "6"));
    // The program's own dialogs, as main.cpp hands them to the application.
    CQtPasswordDialogs passwordDialogs(*m_App);
    // The application keeps a pointer to this local object, so it is taken back at the end of the
    // test, before the object goes and TearDown() uses the application.
    m_App->SetPasswordDialogs(&passwordDialogs);
    CDlgEnterDevicePassword dialog(*m_App, "", CDlgEnterDevicePassword::MODE_CONNECTION,
                                   &m_App->GetDeviceAccessManager(), m_Frame.get());
    dialog.show();
    CModalScript script;
    std::vector<std::string> shown;
    // Registered before the click, because the delay dialog opens and is answered while the click
    // on OK is still being handled.
    script.OnDialog<CDlgPasswordDelay>(
        [&shown](CDlgPasswordDelay& delay)
        {
            // The delay dialog's ticks, as its own test drives them.
            for (int tick = 0; tick < 3; ++tick)
            {
                // The text is noted before each tick, so the first entry is the label as it
                // opened.
                shown.push_back(delay.GetCountdownLabel()->text().toStdString());
                delay.OnTimer();
            }
            SaveShot(delay, "tls_password_delay");
            delay.GetCloseButton()->click();
        });
    Type(*dialog.GetPasswordEdit(), "wrong");
    QTest::mouseClick(dialog.GetOkButton(), Qt::LeftButton);
    EXPECT_TRUE(script.Done());
    // The first tick leaves the 6 standing and the second brings 5; the third comes after the last
    // reading and is not recorded.
    EXPECT_EQ(shown, (std::vector<std::string>{"6 Seconds", "6 Seconds", "5 Seconds"}));
    // Unlike a plain refusal, closing the delay dialog also ends the password dialog, without
    // another try.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(m_Relay->ReadLineStartingWith("login "), "wrong");
    m_App->SetPasswordDialogs(nullptr);
}
