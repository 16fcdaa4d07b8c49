// The interval report driven as the periodic-report runner drives it, against the emulator: the
// vehicles, the period, the package's definitions, "Wyznacz" with the done flag, the four
// exports. Three vehicles with "Wiele pojazdów" off download and compute the first alone; a
// package made on one workstation computes with its definitions on another and leaves that one's
// own definitions as they were, and the next run uses those again.
#include "e2e/ReportE2eSupport.h"
#include "events/CacheDanychB.h"
#include "platform/ProgramFolder.h"
#include "reporting/intervals/EV_RPrzedz_Opisy.h"
#include "reporting/operation/EV_ROgol_Opcje.h"
#include "reporting/ui/intervals/EV_RaportPrzedzialow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

using namespace EV_RPrzedz;

namespace {

constexpr double kSekunda = 1.0 / 86400;
constexpr double kMinuta = 1.0 / 1440;

class PrzedzWyjscieE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    void SetUp() override
    {
        RaportEmulatoraTest::SetUp();
        nazwy = std::make_unique<TOCacheDanychB>();
        ASSERT_EQ(OEventyToLocalCache, queue.get()) << "the window queues on the program's queue";
    }
    void TearDown() override
    {
        nazwy.reset();
        RaportEmulatoraTest::TearDown();
    }

    // The stored definitions of this workstation: one of that name from `start` to `koniec`.
    static void zapiszDefinicje(const char *nazwa, std::int32_t start, std::int32_t koniec)
    {
        TOBXML_EVPrzedz t;
        t.UsunWszystkie();
        auto r = t.NowyRekord();
        r->NZ = QString::fromUtf8(nazwa);
        r->Poczatek(1).TP = start;
        r->Poczatek(1).ID = 10;
        r->Koniec(1).TP = koniec;
        t.Dodaj(std::move(r));
        ASSERT_TRUE(t.Zapisz());
    }

    // A run in the runner's order.
    void przebieg(TOEV_RaportPrzedzialow &w, const std::vector<std::int32_t> &ids, bool paczka)
    {
        w.UstawPojazdy(ids);
        w.UstawOkres(kDzien - 7, kDzien - 1);
        w.cbPrzelicz->setChecked(false);
        if (paczka) {
            EXPECT_TRUE(w.WczytajDefinicjeAutoraportu());
        }
        w.Zakonczono = false;
        w.bWyznaczClick();
        ASSERT_TRUE(velmo::test::waitPumping([&w] { return w.Zakonczono; }, 120000));
    }

    std::int32_t id(int vi) const { return server->fleet().vehicles()[std::size_t(vi)].id; }

    // Every drive of the vehicle's week longer than 12 minutes has a row of the definition from
    // its first event, and every row is the vehicle's and that definition's.
    void oczekujJazd(const TOEV_RaportPrzedzialow &w, int vi, const char *nazwa)
    {
        const ListaPrzedzialow &rows = w.Obliczenia.Przedzialy;
        ASSERT_FALSE(rows.empty());
        for (const auto &p : rows) {
            EXPECT_EQ(p->IdPojazdu, id(vi));
            EXPECT_EQ(p->Definicja->NZ, QString::fromUtf8(nazwa));
        }
        int jazdy = 0;
        for (int d = kDzien - 7; d <= kDzien - 1; ++d)
            for (const fleetsim::DriveTruth &dr : truth(vi, d).drives) {
                if (dr.end - dr.start <= 12 * kMinuta || dr.start < kDzien - 7
                    || dr.end > kDzien - kSekunda)
                    continue;
                ++jazdy;
                const bool jest = std::any_of(rows.begin(), rows.end(), [&](const auto &p) {
                    return std::abs(p->ZdarzeniePoczatku->Czas() - dr.start) <= 2 * kSekunda;
                });
                EXPECT_TRUE(jest) << "the drive from " << dr.start;
            }
        EXPECT_GT(jazdy, 0);
    }

    std::unique_ptr<TOCacheDanychB> nazwy;
};

} // namespace

TEST_F(PrzedzWyjscieE2e, ThreeVehiclesWithWielePojazdowOffDownloadAndComputeTheFirst)
{
    zapiszDefinicje("Jazda", kJazda, kPostoj);
    TOEV_RaportPrzedzialow w;
    przebieg(w, {id(1), id(0), id(2)}, false);
    EXPECT_EQ(w.ePojazd->text(), QString::fromStdString(server->fleet().vehicles()[1].name));
    const auto pobrania = server->log().entriesFor("PrzeslijEventy2");
    ASSERT_FALSE(pobrania.empty());
    for (const fleetsim::RequestLogEntry &e : pobrania)
        for (const auto &[tag, wartosc] : e.tags)
            if (tag == "SNPOJAZD") {
                EXPECT_EQ(wartosc, std::to_string(server->fleet().vehicles()[1].sn));
            }
    oczekujJazd(w, 1, "Jazda");
}

TEST_F(PrzedzWyjscieE2e, APackageRunComputesWithItsDefinitionsAndLeavesTheLocalOnesAlone)
{
    // the sending workstation: its options and its definitions into the package
    velmo::OperationReportOptions opcje;
    opcje.Wczytaj();
    ASSERT_TRUE(opcje.Zapisz(opcje.PokazOpcje()));
    ASSERT_TRUE(dir.write(QStringLiteral("evrogol_obst.bic"), QByteArray("7;30;\r\n")));
    ASSERT_TRUE(dir.write(QStringLiteral("evrprzedz.bic"), QByteArray("\1\1\1\1\0\0", 6)));
    zapiszDefinicje("Jazda z paczki", kJazda, kPostoj);
    const QString paczka = dir.path() + QStringLiteral("Paczka/");
    {
        TOEV_RaportPrzedzialow nadawca;
        ASSERT_TRUE(nadawca.PrzygotujAutoraport(paczka));
    }
    for (const char *plik :
         {"evrogol.bic", "evrogol_obst.bic", "evrprzedz.bic", "AR_BazyXML/EVPrzedz.bin"})
        EXPECT_TRUE(QFile::exists(paczka + QString::fromLatin1(plik))) << plik;

    // the running workstation has definitions of its own; the runner puts the package's into
    // the program folder
    zapiszDefinicje("Postoje lokalne", kPostoj, kJazda);
    TOBXML_EVPrzedz lokalne;
    const auto bajty = [](const QString &plik) {
        QFile f(plik);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray przed = bajty(lokalne.PlikBin());
    ASSERT_FALSE(przed.isEmpty());
    QDir().mkpath(velmo::programPath(QStringLiteral("AR_BazyXML")));
    ASSERT_TRUE(QFile::copy(paczka + QStringLiteral("AR_BazyXML/EVPrzedz.bin"),
                            velmo::programPath(QStringLiteral("AR_BazyXML/EVPrzedz.bin"))));

    TOEV_RaportPrzedzialow w;
    przebieg(w, {id(0)}, true);
    oczekujJazd(w, 0, "Jazda z paczki");
    const struct
    {
        WynikEksportu (TOEV_RaportPrzedzialow::*eksport)(const QString &);
        const char *plik;
    } eksporty[] = {
            {&TOEV_RaportPrzedzialow::EksportPDFSzczegoly, "Temp/Przedzialy1.pdf"},
            {&TOEV_RaportPrzedzialow::EksportPDFPodsumowanie, "Temp/Przedzialy2.pdf"},
            {&TOEV_RaportPrzedzialow::EksportCSVSzczegoly, "Temp/Przedzialy1.csv"},
            {&TOEV_RaportPrzedzialow::EksportCSVPodsumowanie, "Temp/Przedzialy2.csv"},
    };
    for (const auto &e : eksporty) {
        const QString sciezka = velmo::programPath(QString::fromLatin1(e.plik));
        EXPECT_EQ((w.*e.eksport)(sciezka), WynikEksportu::Zapisany) << e.plik;
        EXPECT_GT(QFileInfo(sciezka).size(), 0) << e.plik;
    }
    EXPECT_TRUE(dir.read(QStringLiteral("Temp/Przedzialy1.csv")).contains("Jazda z paczki"));
    g.PlikEksportuAuto.clear(); // the runner's part

    // the stored table of this workstation is as it was
    EXPECT_EQ(bajty(lokalne.PlikBin()), przed);
    ASSERT_TRUE(lokalne.WczytajDefinicje());
    ASSERT_EQ(lokalne.LiczbaRekordow(), 1);
    EXPECT_EQ(lokalne.Rekord(0)->NZ, QStringLiteral("Postoje lokalne"));

    // the package served that run only: the next computation takes the local definitions
    przebieg(w, {id(0)}, false);
    ASSERT_FALSE(w.Obliczenia.Przedzialy.empty());
    for (const auto &p : w.Obliczenia.Przedzialy)
        EXPECT_EQ(p->Definicja->NZ, QStringLiteral("Postoje lokalne"));
}
