// The group send, the SMS report and the control-unit search against the emulator: a message to
// five drivers leaves through the panel's queue and reaches the emulator five times, the SMS
// report of the week lists each send with the driver's reply; the search finds units by serial
// number and by part of a name across two customer databases, and "Centralka" fills the panel.
#include "core/ObslMultiBase.h"
#include "e2e/ServerE2eSupport.h"
#include "messaging/MB_WyszCentralke.h"
#include "messaging/ui/KomSMS_MultiWys.h"
#include "messaging/ui/KomSMS_Panel.h"
#include "messaging/ui/KomSMS_Raport.h"
#include "messaging/ui/MB_WyszCentralke.h"
#include "server/XMLDataBin.h"
#include "shell/WyborZListy.h"
#include "shell/ui/WprowadzDate.h"
#include "tables/BXML_Kierowcy.h"

#include "fleetsim/CustomerBases.h"
#include "fleetsim/SmsGateway.h"
#include "fleetsim/Text.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QThread>

#include <gtest/gtest.h>

#include <set>

namespace {

class SmsGrupaLive : public ::testing::Test
{
protected:
    static constexpr double kStart = 46091 + 9.5 / 24; // 2026-03-10 09:30

    void SetUp() override
    {
        fleetsim::Options o = velmo::test::opcjeEmulatora(8, 7, kStart);
        o.clock = [this] {
            return simNow.load();
        };
        server = std::make_unique<fleetsim::FleetServer>(o);
        ASSERT_TRUE(server->start());
        velmo::test::wskazEmulator(dx, *server, "/");
        g.AdresSerwera = dx.AdresXML();
        ASSERT_EQ(dx.Zaloguj(), 200);
    }
    void TearDown() override
    {
        TOObslMultiBase::UstawWysylacz({});
        server->stop();
    }
    std::unique_ptr<TOKomSMS_Panel> panel()
    {
        TKomSMS_PanelDane::TUslugi u;
        u.teraz = [this] {
            return simNow.load();
        };
        u.watek.czekaj = [this](int) {
            QThread::msleep(20);
            return !(watek && watek.load()->Zatrzymany());
        };
        auto p = std::make_unique<TOKomSMS_Panel>(nullptr, u);
        watek = p->Dane->Watek.get();
        p->OdtworzDzwiek = [](const QString &) {
        };
        p->UwagaPrzycisku = [](bool) {
        };
        return p;
    }

    velmo::test::TempProgramFolder dir;
    Toglowny g;
    std::atomic<double> simNow{kStart};
    std::atomic<TWatekWysSMS *> watek{nullptr};
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
};

} // namespace

TEST_F(SmsGrupaLive, AGroupSmsReachesFiveDriversAndTheWeeksReportListsTheirReplies)
{
    velmo::test::ScopedScriptedUi ui;
    // five drivers of the simulated fleet, as the drivers table brings them
    std::vector<fleetsim::DriverSpec> drivers;
    for (const auto &v : server->fleet().vehicles())
        for (const auto &d : v.drivers)
            if (drivers.size() < 5 && !d.phone.empty())
                drivers.push_back(d);
    ASSERT_EQ(drivers.size(), 5u);
    {
        TOBXML_Kierowcy k;
        for (const auto &d : drivers) {
            auto r = k.NowyRekord();
            r->I_ID = d.id;
            r->S_NZ = QString::fromStdString(d.name);
            r->S_T1 = QString::fromStdString(d.phone);
            k.Dodaj(std::move(r));
        }
        ASSERT_TRUE(k.Zapisz());
    }
    auto p = panel();
    p->show();
    p->mTresc->setPlainText(QStringLiteral("Zebranie kierowcow w piatek o 15:00"));
    p->Button10Click();
    TOKomSMS_MultiWys *w = p->MultiWys;
    ASSERT_NE(w, nullptr);
    // every driver of the list picked
    TOBXML_Kierowcy kierowcy;
    ASSERT_TRUE(kierowcy.WczytajINapraw());
    velmo::MultiChoiceList lista;
    for (const auto &k : kierowcy.Rekordy)
        lista.DodajPozycje(k->S_NZ, QString::number(k->I_ID), true);
    w->Dane.DodajKierowcow(lista, kierowcy);
    ASSERT_EQ(w->Dane.Odbiorcy.size(), 5u);
    const std::size_t before = server->log().entriesFor("WyslijSMS2").size();
    w->Button1Click();
    for (int i = 0; i < 6 && w->isVisible(); ++i)
        w->Timer1Timer();
    EXPECT_FALSE(w->isVisible());
    ASSERT_TRUE(
            velmo::test::waitPumping([&] { return p->Dane->Watek->Wyslane.load() == 5; }, 30000));
    const auto posts = server->log().entriesFor("WyslijSMS2");
    ASSERT_EQ(posts.size(), before + 5);
    std::set<std::string> numbers;
    for (std::size_t i = before; i < posts.size(); ++i)
        for (const auto &[t, v] : posts[i].tags) {
            if (t == "NR") {
                numbers.insert(v);
            } else if (t == "TR") {
                EXPECT_EQ(v, "Zebranie kierowcow w piatek o 15:00");
            }
        }
    std::set<std::string> expected;
    for (const auto &d : drivers)
        expected.insert(d.phone);
    EXPECT_EQ(numbers, expected);
    ASSERT_TRUE(velmo::test::waitPumping(
            [&] { return p->Dane->TabelaWyslanych.LiczbaRekordow() == 5; }, 5000));

    // the replies, once the emulator's clock has passed them all
    const std::string sent = "Zebranie kierowcow w piatek o 15:00";
    double last = kStart;
    for (const auto &d : drivers) {
        const auto reply = fleetsim::driverReply(server->fleet(), d.phone, sent, kStart);
        ASSERT_TRUE(reply) << d.phone;
        last = std::max(last, reply->time);
    }

    simNow = last + 60.0 / 86400;
    p->Dane->PobierzNoweSMS(false);

    // the report of the week, from the tables' files, for every driver
    for (const auto &d : drivers) {
        SCOPED_TRACE(d.phone);
        const auto reply = fleetsim::driverReply(server->fleet(), d.phone, sent, kStart);
        TOKomSMS_Raport r;
        r.eNrTel->setText(QString::fromStdString(d.phone));
        r.eOdD->UstawDate(std::floor(kStart) - 6);
        r.eDoD->UstawDate(std::floor(kStart));
        r.bWyznaczClick();
        bool wyslana = false, odpowiedz = false;
        for (const TRekWierszSMS &row : r.Wiersze) {
            wyslana |= row.Rodzaj == 1 && row.Tresc == QString::fromStdString(sent);
            if (row.Rodzaj == 2
                && row.Tresc == QString::fromUtf8(fleetsim::fromCp1250(reply->text))) {
                odpowiedz = true;
                EXPECT_NEAR(row.Czas, reply->time, 1.0 / 86400);
            }
        }
        EXPECT_TRUE(wyslana);
        EXPECT_TRUE(odpowiedz);
        // in time order
        for (std::size_t i = 1; i < r.Wiersze.size(); ++i)
            EXPECT_LE(r.Wiersze[i - 1].Czas, r.Wiersze[i].Czas);
    }
    EXPECT_TRUE(ui->messages().isEmpty()) << ui->messages().join(u'|').toStdString();
    p.reset();
}

TEST_F(SmsGrupaLive, TheSearchFindsUnitsAcrossTwoDatabasesAndCentralkaFillsThePanel)
{
    velmo::test::ScopedScriptedUi ui;
    TOXMLDataBin::UstawWysylaczMultiBase();
    const auto bases = fleetsim::customerBases(server->fleet());
    const auto &fleet = server->fleet().vehicles();
    const fleetsim::VehicleSpec &moved = fleet.back();

    TOMB_WyszCentralke s;
    // by serial number: the unit that stands in both databases
    s.eSN->setText(QString::number(moved.sn));
    s.eSNKeyPress();
    QStringList lines;
    for (const auto &b : bases)
        if (b.sn == moved.sn)
            lines << QStringLiteral("S%1; %2; %3; %4; %5")
                             .arg(b.base)
                             .arg(b.sn)
                             .arg(QString::fromStdString(b.name), QString::fromStdString(b.code),
                                  QString::fromStdString(b.phone));
    ASSERT_EQ(lines.size(), 2);
    ASSERT_EQ(s.LEkran->count(), 2);
    EXPECT_EQ(s.LEkran->item(0)->text(), lines[0]);
    EXPECT_EQ(s.LEkran->item(1)->text(), lines[1]);
    // by part of a name, an apostrophe in it, and a part that only database 2 holds
    s.eNazwa->setText(QStringLiteral("O'Bri"));
    s.eNazwaKeyPress();
    EXPECT_TRUE(s.eSN->text().isEmpty());
    ASSERT_EQ(s.LEkran->count(), 1);
    EXPECT_TRUE(s.LEkran->item(0)->text().startsWith(QStringLiteral("S2; 990101; Bus O'Brien")));
    // a part of a fleet vehicle's name
    const QString part = QString::fromStdString(fleet.front().name).mid(1, 4);
    s.eNazwa->setText(part);
    s.eNazwaKeyPress();
    int expectedRows = 0;
    for (const auto &b : bases)
        expectedRows += QString::fromStdString(b.name).contains(part);
    EXPECT_EQ(s.LEkran->count(), expectedRows);
    EXPECT_GE(expectedRows, 1);
    // a text that is not a number sends nothing
    const std::size_t asked = server->log().entriesFor("SQMultiBase").size();
    s.eSN->setText(QStringLiteral("12 34"));
    s.eSNKeyPress();
    EXPECT_EQ(s.LEkran->count(), 0);
    EXPECT_EQ(server->log().entriesFor("SQMultiBase").size(), asked);

    // "Centralka" in the panel: the unit whose name holds "; " gives its own code and number
    auto p = panel();
    p->show();
    p->mTresc->setPlainText(QStringLiteral("KOD#12#ON#1"));
    p->PokazModalnie = [](QDialog *okno) {
        auto *c = qobject_cast<TOMB_WyszCentralke *>(okno);
        ASSERT_NE(c, nullptr);
        c->eNazwa->setText(QStringLiteral("Gdańsk Port"));
        c->eNazwaKeyPress();
        ASSERT_EQ(c->LEkran->count(), 1);
        c->LEkran->setCurrentRow(0);
        c->LEkranDblClick();
    };
    p->bCentralkaClick();
    EXPECT_EQ(p->eNrTel->text(), QStringLiteral("48605110003"));
    EXPECT_EQ(p->mTresc->toPlainText(), QStringLiteral("MZ-03#12#ON#1"));
    EXPECT_TRUE(ui->messages().isEmpty());
    p.reset();
}
