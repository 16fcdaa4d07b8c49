// "Edycja sublicencji" against fleetsim over loopback: a sub-account's vehicles, rights, period
// and days back saved by "Zastosuj" and listed back as saved; the login change sent at once,
// with a login already held by another sub-account or by an account answered 206; a fresh login
// with the sub-account's new login sees only its vehicles, rights and period.
#include "e2e/ServerE2eSupport.h"
#include "fleet/ui/SublicencjeEdycja.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "server/Sublicencje.h"
#include "server/WarstwaBaz.h"
#include "shell/ParametryFunkcjonalnosci.h"
#include "shell/ui/WprowadzCzas.h"
#include "shell/ui/WprowadzDate.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <set>

namespace {

// Starts each test with two sub-accounts that have no vehicles and no login. The windows under
// test work through the fixture's logged-in connection, and what they saved is read back from the
// server with a separate request.
class SublicencjeE2e : public velmo::test::LoggedInServerTest
{
protected:
    // Collects the messages the windows would show, so a test can check their text or that there
    // were none.
    velmo::test::ScopedScriptedUi ui;
    void SetUp() override
    {
        LoggedInServerTest::SetUp();
        // The windows reach the server through this global pointer. It points at the fixture's own
        // connection and so is cleared before the base class takes that down.
        ODostepXML = &dx;
        // two sub-accounts of the demo customer, made as the server's own setup would
        for (const char *name : {"oddzial.lodz", "oddzial.gdansk"}) {
            // Both blocks are sent with ID 0 and still end up as two separate entries, so 0 asks
            // for a new sub-account. The tests count on the creation order: lodz at index 0,
            // gdansk at index 1.
            const QList<QByteArray> block{"<SUBLICENCJA>", " <ID>0</ID>",
                                          QByteArray(" <NAZWA>") + name + "</NAZWA>",
                                          "</SUBLICENCJA>"};
            ASSERT_EQ(dx.ZapiszSublicencje(block), 200);
        }
    }
    void TearDown() override
    {
        ODostepXML = nullptr;
        LoggedInServerTest::TearDown();
    }
    // Fetches and parses the list anew, so the checks see what the server holds and not what the
    // window remembers.
    std::vector<TRekSublicencja> listaSerwera()
    {
        QByteArray text;
        // EXPECT is used because gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(dx.PobierzSublicencje(text));
        TSublicencjeEdycjaLogika l;
        l.Wczytaj(&text);
        std::vector<TRekSublicencja> out;
        // The records are copied out because the parsing object ends with this function.
        for (const auto &s : l.Lista)
            out.push_back(s.R);
        return out;
    }
    // Gives the window the simulated vehicles directly, with no vehicle base loaded. The model has
    // to be refreshed afterwards, before rows are clicked.
    void pojazdyEmulatora(TOSublicencjeEdycja &okno)
    {
        std::vector<TSublicencjeEdycjaLogika::TPojazd> v;
        for (const auto &p : server->fleet().vehicles())
            v.push_back({p.id, p.sn, QString::fromStdString(p.name)});
        okno.Logika.WypelnijPojazdy(std::move(v));
    }
};

} // namespace

TEST_F(SublicencjeE2e, VehiclesRightsAndPeriodAreSavedAndListedBack)
{
    TOSublicencjeEdycja okno;
    okno.ustalPrawa = [](const std::array<std::int32_t, 4> &) {
        // Takes the place of the rights dialog. The four words cover a few low bits, none, all 32
        // (-1) and a single higher bit, so a word that is swapped or changed on the way shows up.
        return std::make_optional(std::array<std::int32_t, 4>{0x7, 0, -1, 0x10});
    };
    okno.PobierzSublicencje();
    ASSERT_EQ(okno.Logika.Lista.size(), 2u);
    pojazdyEmulatora(okno);
    okno.Model->Odswiez();
    // The first sub-account is the chosen one after the list is fetched, so the vehicles in rows 0
    // and 2 go to it.
    okno.EkranDblClick(0);
    okno.EkranDblClick(2);
    okno.Button4->click();
    okno.eOdD->UstawDateTekst(QStringLiteral("26-03-01"));
    okno.eOdT->UstawCzasTekst(QStringLiteral("06:30"));
    okno.eDoD->UstawDateTekst(QStringLiteral("26-03-31"));
    okno.eDoT->UstawCzasTekst(QStringLiteral("18:00"));
    okno.eMaxDniWstecz->setText(QStringLiteral("14"));
    okno.Button2->click(); // takes the controls first
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'\n').toStdString();
    // The save button switches off once nothing is left to send.
    EXPECT_FALSE(okno.Button2->isEnabled());

    const auto lista = listaSerwera();
    ASSERT_EQ(lista.size(), 2u);
    const TRekSublicencja &s = lista[0];
    EXPECT_EQ(s.NAZWA, QStringLiteral("oddzial.lodz"));
    // The id array can be longer than the number of vehicles in use, so only the first
    // LiczbaPojazdow() entries are taken.
    const std::vector<std::int32_t> ids(s.IdPojazdow.begin(),
                                        s.IdPojazdow.begin() + s.LiczbaPojazdow());
    EXPECT_EQ(ids,
              (std::vector<std::int32_t>{okno.Logika.Pojazdy[0].Id, okno.Logika.Pojazdy[2].Id}));
    EXPECT_EQ((std::array<std::int32_t, 4>{s.BFU1, s.BFU2, s.BFU3, s.BFU4}),
              (std::array<std::int32_t, 4>{0x7, 0, -1, 0x10}));
    // Compared as text down to the minute, which keeps tiny rounding differences in the date
    // numbers out of the test.
    EXPECT_EQ(Robocze::DataCzasTekstKrotki(s.TOD), QByteArray("26-03-01 06:30"));
    EXPECT_EQ(Robocze::DataCzasTekstKrotki(s.TDO), QByteArray("26-03-31 18:00"));
    EXPECT_EQ(s.MDW, 14);
    // the other one was not changed and is as it was
    EXPECT_EQ(lista[1].LiczbaPojazdow(), 0);
}

TEST_F(SublicencjeE2e, LoginChangeSentAtOnceAndATakenLoginAnswers206)
{
    TOSublicencjeEdycja okno;
    okno.PobierzSublicencje();
    ASSERT_EQ(okno.Logika.Lista.size(), 2u);
    QString login = QStringLiteral("lodz@demo");
    okno.podajLoginIHaslo = [&login] {
        return std::make_optional(std::make_pair(login, QStringLiteral("tajne")));
    };
    okno.Button1->click();
    EXPECT_TRUE(ui->messages().isEmpty());
    QString lg, hs;
    // Asks the server for the stored login. Button2 was never clicked, so the change can only have
    // gone out with Button1.
    ASSERT_EQ(dx.PodajHasloSublicencji(okno.Logika.Lista[0].R.ID, lg, hs), 200);
    EXPECT_EQ(lg, login);
    EXPECT_EQ(hs, QStringLiteral("tajne"));

    // the second sub-account asks for the same login, then for the account's own
    okno.cbLicencjeClick(1);
    // The first name is held by the other sub-account and the second by the account itself, and
    // both must be refused in the same way.
    for (const QString &taken : {QStringLiteral("lodz@demo"), QStringLiteral("demo")}) {
        // Cleared for each name, so the comparison sees only the current attempt's message.
        ui->clear();
        login = taken;
        okno.Button1->click();
        EXPECT_EQ(ui->messages(),
                  QStringList{QStringLiteral("Taki login już istnieje. Wprowadź inny")})
                << taken.toStdString();
    }
    // The status differs from the 200 given for a sub-account with a login. The variable lg still
    // held the first sub-account's login, so finding it empty shows that the call has reset it.
    ASSERT_EQ(dx.PodajHasloSublicencji(okno.Logika.Lista[1].R.ID, lg, hs), 102);
    EXPECT_EQ(lg, QString()) << "kept without a login";
    EXPECT_FALSE(okno.Button2->isEnabled()) << "nothing waits for Zastosuj";
}

TEST_F(SublicencjeE2e, TheNewLoginSeesOnlyTheSubAccountsVehiclesRightsAndPeriod)
{
    // rights: two functions of the switches allowed, the others of their words not
    using velmo::FeatureSwitches;
    FeatureSwitches::Zestaw prawa{0, 0, 0, 0};
    // UstawBitZestawu finds the word and bit for a function number, so the test doesn't need to
    // know their layout.
    for (int n : {11, 52})
        FeatureSwitches::UstawBitZestawu(prawa, n, true);
    TOSublicencjeEdycja okno;
    okno.ustalPrawa = [prawa](const FeatureSwitches::Zestaw &) { return std::make_optional(prawa); };
    okno.PobierzSublicencje();
    ASSERT_EQ(okno.Logika.Lista.size(), 2u);
    pojazdyEmulatora(okno);
    okno.Model->Odswiez();
    // Rows 1 and 3 are clicked next, which takes at least four vehicles.
    ASSERT_GE(okno.Logika.Pojazdy.size(), 4u);
    okno.EkranDblClick(1);
    okno.EkranDblClick(3);
    okno.Button4->click();
    okno.eOdD->UstawDateTekst(QStringLiteral("26-03-01"));
    okno.eOdT->UstawCzasTekst(QStringLiteral("06:30"));
    okno.eDoD->UstawDateTekst(QStringLiteral("26-03-31"));
    okno.eDoT->UstawCzasTekst(QStringLiteral("18:00"));
    okno.eMaxDniWstecz->setText(QStringLiteral("14"));
    okno.Button2->click();
    okno.podajLoginIHaslo = [] {
        return std::make_optional(std::make_pair(QStringLiteral("lodz@1"), QStringLiteral("tajne")));
    };
    okno.Button1->click();
    ASSERT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'\n').toStdString();

    // what the server keeps of it gives the vehicles it may see
    const std::vector<TRekSublicencja> lista = listaSerwera();
    ASSERT_FALSE(lista.empty());
    const TRekSublicencja &zapisana = lista[0];
    // The saved list names vehicles by id while the loaded base is compared by SN, so the ids are
    // translated through the fleet.
    std::set<std::int32_t> jegoSN;
    for (int i = 0; i < zapisana.LiczbaPojazdow(); ++i) {
        const fleetsim::VehicleSpec *v
                = server->fleet().byId(zapisana.IdPojazdow[static_cast<std::size_t>(i)]);
        ASSERT_NE(v, nullptr);
        jegoSN.insert(v->sn);
    }
    ASSERT_EQ(jegoSN.size(), 2u);
    std::set<std::int32_t> wszystkieSN;
    for (const fleetsim::VehicleSpec &v : server->fleet().vehicles())
        wszystkieSN.insert(v.sn);

    // The base's directory is set and created before any login that builds a base. It lies under
    // the fixture's own directory.
    g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/demo/");
    ASSERT_TRUE(QDir().mkpath(g.KatalogBaz));
    // Each login uses a fresh connection, so the access code and session of one attempt cannot
    // carry over to the next or to the fixture's connection.
    auto zalogujBaze = [&](const QByteArray &kod, TOWarstwaBaz &baza, int &status) {
        TODostepXML d;
        velmo::test::wskazEmulator(d, *server, "/");
        d.UstawKodDostepu(kod);
        QString powod;
        const bool ok = baza.Zaloguj(powod, &status, &d);
        return ok;
    };
    // A set is used so that the order in which the base lists its vehicles does not matter.
    auto snBazy = [](const TOWarstwaBaz &baza) {
        std::set<std::int32_t> out;
        for (int i = 0; i < baza.LiczbaPojazdow(); ++i)
            out.insert(baza.Pojazd(i)->SN);
        return out;
    };

    int status = 0;
    {
        // a wrong password is refused with the server's status and builds no base
        TODostepXML d;
        velmo::test::wskazEmulator(d, *server, "/");
        d.UstawKodDostepu("<LG>lodz@1</LG><HS>zle</HS>");
        EXPECT_EQ(d.Zaloguj(), 202);
        EXPECT_TRUE(d.IdSesji().isEmpty());
        // The same refusal seen through the base: Zaloguj returns false and the vehicle list stays
        // empty.
        TOWarstwaBaz baza;
        EXPECT_FALSE(zalogujBaze("<LG>lodz@1</LG><HS>zle</HS>", baza, status));
        EXPECT_EQ(baza.LiczbaPojazdow(), 0);
    }
    {
        TOWarstwaBaz baza;
        ASSERT_TRUE(zalogujBaze("<LG>lodz@1</LG><HS>tajne</HS>", baza, status)) << status;
        EXPECT_EQ(snBazy(baza), jegoSN);
        // its rights as the feature switches read them, its period and days back
        const FeatureSwitches funkcje;
        for (int n : {11, 52})
            EXPECT_TRUE(funkcje.CzyFunkcjaAktywna(n)) << n;
        // 12 and 53 are the direct neighbours of the allowed 11 and 52, so a bit position that is
        // off by one would be noticed.
        for (int n : {12, 53, 83})
            EXPECT_FALSE(funkcje.CzyFunkcjaAktywna(n)) << n;
        // The login leaves the period and the days back in the global g. They have to be checked
        // before the next login replaces them.
        EXPECT_EQ(Robocze::DataCzasTekstKrotki(g.TOD), Robocze::DataCzasTekstKrotki(zapisana.TOD));
        EXPECT_EQ(Robocze::DataCzasTekstKrotki(g.TDO), Robocze::DataCzasTekstKrotki(zapisana.TDO));
        EXPECT_EQ(g.MDW, zapisana.MDW);
        EXPECT_EQ(g.MDW, 14);
    }
    {
        // the account's own login is as it was: every vehicle and every function
        TOWarstwaBaz baza;
        ASSERT_TRUE(zalogujBaze("<LG>demo</LG><HS>demo</HS>", baza, status)) << status;
        EXPECT_EQ(snBazy(baza), wszystkieSN);
        const FeatureSwitches funkcje;
        for (int n : {11, 52, 53, 83})
            EXPECT_TRUE(funkcje.CzyFunkcjaAktywna(n)) << n;
        // The sub-account's 14 must not survive the change of login.
        EXPECT_EQ(g.MDW, 0);
    }
}
