// The report e-mail's vehicle address against the emulator: the address kept with the vehicle's
// settings is read through the client's request and added to the message; a failed request adds
// none and the message still goes to the definition's addresses.
#include "e2e/ServerE2eSupport.h"
#include "events/CacheDanychB.h"
#include "reporting/autoreports/ObslMail.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

class MailVehicleAddress : public velmo::test::LoggedInServerTest
{
protected:
    static constexpr std::int32_t kUnknownSn = 987654; // a vehicle the client knows, the server not
    static constexpr std::int32_t kUnknownId = 987650;

    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        std::vector<velmo::TDanePojazdu> vehicles;
        for (const fleetsim::VehicleSpec &v : server->fleet().vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            vehicles.push_back(d);
        }
        velmo::TDanePojazdu unknown;
        unknown.Id = kUnknownId;
        unknown.SN = kUnknownSn;
        unknown.Nazwa = QStringLiteral("Spoza konta");
        vehicles.push_back(unknown);
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(vehicles));
        names = std::make_unique<TOCacheDanychB>();

        g.NazwaWiadomosci = QStringLiteral("Eksploatacja");
        g.Adresy = {QStringLiteral("adam.jan@x.pl"), QStringLiteral("biuro@x.pl")};
        const QString path = dir.file(QStringLiteral("Eksploatacja.pdf"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4\n") == 9);
        files = {path};
        cfg.SMTP_Serwer = QStringLiteral("127.0.0.1");
        cfg.SMTP_AdresSwoj = QStringLiteral("raporty@firma.pl");
    }
    void TearDown() override
    {
        names.reset();
        velmo::ustawZrodloPojazdow(nullptr);
        LoggedInServerTest::TearDown();
    }
    // Prepares the message, adds the vehicle's address and sends it through a fake transport;
    // the envelope recipients it was given.
    QStringList sendFor(std::int32_t vehicleId)
    {
        TRekMail mail;
        ObslMail::PrzygotujWiadomosc(mail, g, files);
        ObslMail::DodajAdresPojazdu(mail, vehicleId);
        QStringList recipients;
        const TWynikWysylki w
                = ObslMail::WyslijWiadomosc(mail, files, cfg, [&](const velmo::SmtpSendRequest &r) {
                      recipients = r.recipients;
                      return QString();
                  });
        EXPECT_EQ(w, TWynikWysylki::Wyslano);
        return recipients;
    }

    std::unique_ptr<TOCacheDanychB> names;
    TConfigCfg cfg;
    QStringList files;
};

} // namespace

TEST_F(MailVehicleAddress, TheStoredAddressIsAddedAndAFailedRequestAddsNone)
{
    // stored through the client's own request; "jan@x.pl" is a part of a recipient, not one
    ASSERT_EQ(dx.ZapiszAdresEmailPojazdu(vehicle(1).sn, QStringLiteral("Jan@X.pl")), 200);
    EXPECT_EQ(dx.PobierzAdresEmailPojazdu(vehicle(1).sn), QStringLiteral("Jan@X.pl"));
    EXPECT_EQ(sendFor(vehicle(1).id), (QStringList{"adam.jan@x.pl", "biuro@x.pl", "Jan@X.pl"}));
    EXPECT_EQ(lastTag("PobierzUstawieniaPojazdu2", "SN"), std::to_string(vehicle(1).sn));

    // the same address as a recipient in other letters: not twice
    ASSERT_EQ(dx.ZapiszAdresEmailPojazdu(vehicle(2).sn, QStringLiteral("BIURO@x.pl")), 200);
    files = {dir.file(QStringLiteral("Eksploatacja.pdf"))};
    EXPECT_EQ(sendFor(vehicle(2).id), (QStringList{"adam.jan@x.pl", "biuro@x.pl"}));

    // no address kept for the vehicle, the server refusing an unknown vehicle, and a vehicle the
    // name cache does not know (nothing asked): the definition's addresses alone
    const std::size_t asked = seen("PobierzUstawieniaPojazdu2");
    for (const std::int32_t id : {vehicle(3).id, kUnknownId, std::int32_t(-5)}) {
        SCOPED_TRACE(id);
        files = {dir.file(QStringLiteral("Eksploatacja.pdf"))};
        EXPECT_EQ(sendFor(id), (QStringList{"adam.jan@x.pl", "biuro@x.pl"}));
    }
    EXPECT_EQ(seen("PobierzUstawieniaPojazdu2"), asked + 2);
    EXPECT_EQ(dx.PobierzAdresEmailPojazdu(kUnknownSn), QString());
    EXPECT_EQ(dx.PobierzAdresEmailPojazdu(0), QString());

    const QString trace = QString::fromLatin1(dir.read(QStringLiteral("TraceAutoRP.txt")));
    EXPECT_EQ(trace.count(QStringLiteral("WysMail do kier: ")), 1) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QStringLiteral(":         WysMail do kier: Jan@X.pl\r\n")));
}
