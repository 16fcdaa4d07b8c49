// The details panel of the machine-operation report offscreen: a click on a data row of the
// parameters lists the details (the refuellings with the invoices merged), a click below the
// rows does nothing, a call from code always counts, an input line's click and a period's click
// (the lists refilled for it, the input line's details rebuilt for that period only), and the
// temperature preview's field.
#include "agriculture/ui/EV_RaportOgRolnictwo.h"
#include "agriculture/ui/EV_RaportOgRolnictwoSzczegoly.h"
#include "agriculture/ui/Qarn_cxDM.h"
#include "reporting/ui/output/ReportGridView.h"
#include "server/ZrodloPojazdow.h"
#include "shell/ui/OGlowneVL.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

namespace {

namespace K = RodzajWiersza;
using W = TRekWierszSzczegolow;
constexpr double kSgDzien = 46006;

struct SgFixture
{
    velmo::test::TempProgramFolder dir;
    velmo::test::ScopedScriptedUi ui;
    QString folderProgramu = Qarn_cxDM::FolderProgramu;
    std::unique_ptr<TOQarn_EV_RaportOgRolnictwo> w;
    // the run's rows and invoices of the test
    TListaWierszySzczegolow wszystkie;
    std::vector<W *> widoczne;
    std::vector<EV_ROgol_Przedzial::TFakturaPaliwa> faktury;
    std::vector<int> okresy; // WypelnijDlaOkresu's calls

    SgFixture()
    {
        velmo::registerMachineOperationReportWindow();
        w.reset(static_cast<TOQarn_EV_RaportOgRolnictwo *>(
                velmo::createCommandWindow(QStringLiteral("TOQarn_EV_RaportOgRolnictwo"), nullptr)));
        TOQarn_SzczegolyPods *p = w->SzczegolyPods();
        p->Kontekst = [this] {
            Qarn_ROgRol_Szczegoly::TKontekstSzczegolow k;
            k.Wiersze = &widoczne;
            k.WszystkieWiersze = &wszystkie;
            k.Od = kSgDzien;
            k.Do = kSgDzien + 1;
            k.Faktury = &faktury;
            return k;
        };
        p->WejStandardowe = [] { return true; };
        p->NazwaOkresu = [](int k) { return k == 1 ? QStringLiteral("Orka") : QString(); };
        p->WypelnijDlaOkresu = [this](int k) { okresy.push_back(k); };
        p->LinieWejsc = [] {
            Qarn_ROgRol_Szczegoly::TSzczegolyPods::TLinieWejsc l;
            l.KodLinii = [](int id) { return id == 1 ? 1 : 0; };
            return l;
        };
        w->resize(1100, 700);
        w->show();
        QCoreApplication::processEvents();
    }
    ~SgFixture()
    {
        w.reset();
        Qarn_cxDM::FolderProgramu = folderProgramu;
    }
    W &dodaj(std::int32_t rodzaj, double minuty, W *okres = nullptr)
    {
        auto r = std::make_unique<W>();
        r->Rodzaj = rodzaj;
        r->Czas = kSgDzien + minuty / 1440.0;
        r->WierszOkresu = okres;
        r->Lokalizacja = QStringLiteral("Pole Zachodnie");
        widoczne.push_back(r.get());
        wszystkie.push_back(std::move(r));
        return *wszystkie.back();
    }
    void wiersze(TOQarn_EV_RaportOgRolnictwo::Lista l, std::vector<std::pair<int, QString>> v)
    {
        std::vector<TRekWierszaListy> rows;
        for (auto &[id, t] : v)
            rows.push_back({id, QStringList{t, QString()}});
        w->Model(l)->setRows(std::move(rows));
        QCoreApplication::processEvents();
    }
    void kliknij(TOQarn_EV_RaportOgRolnictwo::Lista l, int wiersz)
    {
        QTableView *t = w->Siatka(l)->table();
        const QRect r = t->visualRect(t->model()->index(wiersz, 0));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, r.center());
    }
    void kliknijPonizej(TOQarn_EV_RaportOgRolnictwo::Lista l)
    {
        QTableView *t = w->Siatka(l)->table();
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {},
                          QPoint(20, t->viewport()->height() - 3));
    }
    std::vector<QString> opisy() const
    {
        std::vector<QString> v;
        for (const TPodsOgSzczegItem &r : w->SzczegolyPods()->Model()->rows())
            v.push_back(r.Opis);
        return v;
    }
};

} // namespace

TEST(EksploatacjaSzczegolyPanel, ParameterClicksOnDataRowsAndCallsFromCode)
{
    SgFixture f;
    TOQarn_SzczegolyPods *p = f.w->SzczegolyPods();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Siatka(), f.w->Siatka(TOQarn_EV_RaportOgRolnictwo::SzczegPods));
    // before any details: one empty node
    ASSERT_EQ(p->Model()->rowCount(), 1);
    EXPECT_TRUE(p->Model()->row(0).Opis.isEmpty());

    f.dodaj(K::Tankowanie, 600).ZmianaPaliwa = 80;
    EV_ROgol_Przedzial::TFakturaPaliwa fa;
    fa.Data = kSgDzien + 620 / 1440.0;
    fa.I_L = 100;
    fa.Miejsce = QStringLiteral("Stacja Rolnik, Pszczyna");
    f.faktury.push_back(fa);
    f.wiersze(TOQarn_EV_RaportOgRolnictwo::PodsOg,
              {{12, QStringLiteral("Ilość tankowań")}, {5, QStringLiteral("Przejechany dystans")}});

    // a click below the rows hits no data row: nothing
    f.kliknijPonizej(TOQarn_EV_RaportOgRolnictwo::PodsOg);
    EXPECT_EQ(p->Lista.Rodzaj, 0);
    f.kliknij(TOQarn_EV_RaportOgRolnictwo::PodsOg, 0);
    EXPECT_EQ(p->IdParametruFokus(), 12);
    EXPECT_EQ(p->Lista.Rodzaj, 14);
    EXPECT_EQ(f.opisy(), (std::vector<QString>{QStringLiteral("Tankowanie +80.0 L (-20L)"),
                                               QStringLiteral("Faktura: 100 L")}));
    const TPodsOgSzczegItem &faktura = p->Model()->row(1);
    EXPECT_EQ(faktura.Lokalizacja, QStringLiteral("Stacja Rolnik, Pszczyna"));
    EXPECT_EQ(faktura.Tlo, Qarn_ROgRol_Szczegoly::kTloFaktury);
    EXPECT_TRUE(p->Model()->row(0).Czas.startsWith(QStringLiteral("Pn ")));

    // a parameter without details: the panel empty (one empty node)
    f.kliknij(TOQarn_EV_RaportOgRolnictwo::PodsOg, 1);
    EXPECT_EQ(p->Lista.Liczba(), 0);
    EXPECT_EQ(p->Model()->rowCount(), 1);
    // from code, without a sender, it always counts
    p->UstawFokus(12, -1, 0);
    p->Lista.Rodzaj = 0;
    p->cxPodsOgClick();
    EXPECT_EQ(p->Lista.Liczba(), 2);
    EXPECT_EQ(p->Model()->rowCount(), 2);
    // a sender without a hit does not
    p->UstawFokus(5, -1, 0);
    p->cxPodsOgClick(f.w->Siatka(TOQarn_EV_RaportOgRolnictwo::PodsOg)->table(), nullptr);
    EXPECT_EQ(p->Lista.Liczba(), 2);
}

TEST(EksploatacjaSzczegolyPanel, InputLineAndPeriodClicks)
{
    SgFixture f;
    TOQarn_SzczegolyPods *p = f.w->SzczegolyPods();
    W &orka = f.dodaj(K::Okres, 0);
    orka.UstawNazwaOkresu(QStringLiteral("Orka"));
    W &siew = f.dodaj(K::Okres, 700);
    siew.UstawNazwaOkresu(QStringLiteral("Siew"));
    for (const auto &[minuty, wl, okres] :
         std::vector<std::tuple<double, bool, W *>>{{480, true, &orka},
                                                     {540, false, &orka},
                                                     {720, true, &siew},
                                                     {780, false, &siew}}) {
        W &r = f.dodaj(wl ? K::WejscieAktywne : K::WejscieNieaktywne, minuty, okres);
        r.NumerWejscia = 1;
    }
    f.wiersze(TOQarn_EV_RaportOgRolnictwo::PodsOgWe, {{1, QStringLiteral("Stacyjka")}});
    f.wiersze(TOQarn_EV_RaportOgRolnictwo::OkrZ,
              {{1, QStringLiteral("Całość")}, {1, QStringLiteral("Orka")}});

    f.kliknij(TOQarn_EV_RaportOgRolnictwo::PodsOgWe, 0);
    EXPECT_EQ(p->IdLiniiFokus(), 1);
    EXPECT_EQ(p->Lista.Rodzaj, 1);
    EXPECT_EQ(p->Model()->rowCount(), 4);
    EXPECT_EQ(p->FokusSzczegolu(), 0); // the details' focus reset

    // the period "Orka": the lists refilled for it, the input line's details rebuilt for it
    f.kliknij(TOQarn_EV_RaportOgRolnictwo::OkrZ, 1);
    EXPECT_EQ(f.okresy, (std::vector<int>{1}));
    EXPECT_EQ(p->WybranyOkres(), 1);
    EXPECT_EQ(p->Lista.Rodzaj, 1);
    ASSERT_EQ(p->Model()->rowCount(), 2);
    // the kind text, a blank, then the item's text (the duration)
    EXPECT_TRUE(p->Model()->row(0).Opis.startsWith(QStringLiteral("Stacyjka ON  (")));
    // back to the whole
    f.kliknij(TOQarn_EV_RaportOgRolnictwo::OkrZ, 0);
    EXPECT_EQ(f.okresy, (std::vector<int>{1, 0}));
    EXPECT_EQ(p->Model()->rowCount(), 4);

    // a new run forgets the details
    p->Zresetuj();
    EXPECT_EQ(p->Lista.Rodzaj, 0);
    EXPECT_EQ(p->Model()->rowCount(), 1);
}

TEST(EksploatacjaSzczegolyPanel, TemperaturePreviewWithAnEmptyInterval)
{
    SgFixture f;
    TOQarn_SzczegolyPods *p = f.w->SzczegolyPods();
    for (int m = 0; m < 10; ++m)
        f.dodaj(K::Jazda, m).Temperatura1 = 5;
    ASSERT_NE(p->TemperaturaBox(), nullptr);
    EXPECT_EQ(p->eNieCzesciej()->text(), QStringLiteral("3"));
    EXPECT_EQ(p->cbPodgladTempAlarm()->text(), QStringLiteral("Również alarmy"));
    p->eNieCzesciej()->clear();
    p->PodgladTemperatury();
    EXPECT_EQ(p->Lista.Rodzaj, 24);
    EXPECT_EQ(p->Model()->rowCount(), 4); // minutes 0, 3, 6, 9
}
