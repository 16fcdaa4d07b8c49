// Fields against the emulator over loopback: a field with two cut-outs exported in one batch
// keeps its marks on the server and takes the server's ids, also where they collide with local
// ids of the batch; 250 fields go in requests of 100, 100 and 50; a field deleted on the server
// with one cut-out never exported sends the two server ids and removes all three here; a second
// workstation imports the fields with their cut-outs through the transfer window; a field and
// two cut-outs drawn by mouse presses over the stand-in's map reach the server with the
// vertices the stand-in's projection gives for those pixels; a field stored over the place where
// the simulated farm machine works makes the recomputed report's stays of its sessions stays of
// that field.
#include "agriculture/Qarn_EV_RaportOgRolnictwoOdczyt.h"
#include "agriculture/Qarn_EV_RaportOgRolnictwoStrony.h"
#include "agriculture/Qarn_ObszarySynchronizacjaLogika.h"
#include "agriculture/Qarn_RolnEdycjaObszarowLogika.h"
#include "agriculture/RolnictwoObliczenia.h"
#include "agriculture/ui/Qarn_DefinicjaObszaruVuzIvivor.h"
#include "e2e/ReportE2eSupport.h"
#include "e2e/TablesE2eSupport.h"
#include "events/EV_Odczyt.h"
#include "fleetsim/Farm.h"
#include "fleetsim/Simulation.h"
#include "maps/MapaWektorowa.h"
#include "platform/ScriptedUiServices.h"
#include "server/PolecenieTabel.h"
#include "server/TransmisjaDanychXML.h"

#include <QDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

class FieldsE2e : public velmo::test::TablesServerTest
{
protected:
    void SetUp() override
    {
        TablesServerTest::SetUp();
        setUi(&ui_);
        tabela = std::make_unique<TOBXML_Obszary>();
    }
    void TearDown() override
    {
        TOBXML_Obszary::WyczyscListePol(lista);
        tabela.reset();
        setUi(nullptr);
        TablesServerTest::TearDown();
    }
    TRekObszary *dodaj(std::int32_t id, const QString &nz, const QString &r1)
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->NZ = nz;
        r->R1 = r1;
        r->KL = std::int32_t(0x804080c0u);
        r->WW = {{19455000 + id, 51759000}, {19470000 + id, 51770000}, {19460000 + id, 51745000}};
        TRekObszary *a = tabela->Dodaj(std::move(r));
        tabela->Sortuj();
        return a;
    }
    // a field of key K with two cut-outs, ids id, id + 1, id + 2
    void pole(std::int32_t id)
    {
        const QString k = QStringLiteral("K%1").arg(id);
        dodaj(id, QStringLiteral("Pole %1").arg(id), PolaObszarow::R1Pola(k, 2));
        dodaj(id + 1, PolaObszarow::NazwaWycinka(k, 1), QLatin1String(PolaObszarow::kZnacznikWycinka));
        dodaj(id + 2, PolaObszarow::NazwaWycinka(k, 2), QLatin1String(PolaObszarow::kZnacznikWycinka));
    }
    static bool maLinie(const std::vector<std::string> &linie, const std::string &l)
    {
        for (const std::string &x : linie)
            if (x.find(l) != std::string::npos)
                return true;
        return false;
    }

    ScriptedUiServices ui_;
    std::unique_ptr<TOBXML_Obszary> tabela;
    TRekListaPol lista;
};

// The map stand-in's projection: web-mercator tiles of 256 pixels, the view's centre on the
// pixel the centre falls in, at half the view's size (the tiled view is two levels finer than
// the map's level).
struct PolaRzut
{
    double szer, dl;
    int poziom, w, h;
    double swiat() const { return 256.0 * std::pow(2.0, poziom + 2); }
    double cx() const { return std::floor((dl + 180.0) / 360.0 * swiat()); }
    double cy() const
    {
        const double s = szer * M_PI / 180.0;
        return std::floor((1.0 - std::log(std::tan(s) + 1.0 / std::cos(s)) / M_PI) / 2.0 * swiat());
    }
    MicroPoint mikro(QPoint p) const
    {
        const double wx = cx() + p.x() - w / 2, wy = cy() + p.y() - h / 2;
        const double lon = wx / swiat() * 360.0 - 180.0;
        const double lat = std::atan(std::sinh(M_PI * (1.0 - 2.0 * wy / swiat()))) * 180.0 / M_PI;
        return {std::int32_t(std::lround(lon * 1e6)), std::int32_t(std::lround(lat * 1e6))};
    }
};

// The vertices of a server area's lines ("<WW>x,y</WW>").
std::vector<MicroPoint> polaWierzcholki(const std::vector<std::string> &linie)
{
    std::vector<MicroPoint> w;
    for (const std::string &l : linie) {
        const auto a = l.find("<WW>"), b = l.find("</WW>");
        if (a == std::string::npos || b == std::string::npos)
            continue;
        const std::string v = l.substr(a + 4, b - a - 4);
        const auto c = v.find(',');
        w.push_back({std::stoi(v.substr(0, c)), std::stoi(v.substr(c + 1))});
    }
    return w;
}

} // namespace

TEST_F(FieldsE2e, AFieldWithTwoCutOutsKeepsItsMarksAndTakesCollidingServerIds)
{
    // the server gives 7, 8 and 9 to the local 5, 6 and 7
    server->tables().change("demo", [](fleetsim::AccountTables &t) {
        t.nextAreaId = 7;
        return true;
    });
    pole(5);
    TQarn_ObszarySynchronizacjaLogika l(*tabela, lista, {});
    l.Wypelnij();
    l.ZaznaczWszystkie(true);
    const std::size_t przed = seen("SynchronizacjaObszarow3");
    EXPECT_EQ(l.Eksportuj(), 3);
    EXPECT_EQ(seen("SynchronizacjaObszarow3") - przed, 1u);
    EXPECT_TRUE(ui_.messages().isEmpty());
    const auto na = server->tables().snapshot("demo").areas;
    ASSERT_EQ(na.size(), 3u);
    for (const auto &r : tabela->Rekordy) {
        EXPECT_EQ(r->ID, r->IDSRV) << r->NZ.toStdString();
        EXPECT_EQ(r->L1, 1);
        ASSERT_EQ(na.count(r->IDSRV), 1u);
        const auto &linie = na.at(r->IDSRV);
        EXPECT_TRUE(maLinie(linie, "<R1>" + r->R1.toStdString() + "</R1>"));
        EXPECT_TRUE(maLinie(linie, "<NZ>" + r->NZ.toStdString() + "</NZ>"));
        EXPECT_TRUE(maLinie(linie, "<KL>" + std::to_string(r->KL) + "</KL>"));
    }
    tabela->Sortuj();
    ASSERT_NE(tabela->ObszarWgId(7), nullptr);
    EXPECT_EQ(tabela->ObszarWgId(7)->NZ, QStringLiteral("Pole 5"));
    EXPECT_EQ(tabela->ObszarWgId(9)->NZ, QStringLiteral("K5|2"));
}

TEST_F(FieldsE2e, TwoHundredFiftyRecordsGoInBatchesOf100And50)
{
    for (int i = 0; i < 250; ++i)
        dodaj(1000 + i, QStringLiteral("Pole %1").arg(i), PolaObszarow::R1Pola(QStringLiteral("P%1").arg(i), 0));
    TQarn_ObszarySynchronizacjaLogika l(*tabela, lista, {});
    l.Wypelnij();
    l.ZaznaczWszystkie(true);
    const std::size_t przed = seen("SynchronizacjaObszarow3");
    EXPECT_EQ(l.Eksportuj(), 250);
    EXPECT_EQ(seen("SynchronizacjaObszarow3") - przed, 3u);
    EXPECT_EQ(server->tables().snapshot("demo").areas.size(), 250u);
    EXPECT_TRUE(ui_.messages().isEmpty());
}

TEST_F(FieldsE2e, DeletingAFieldWhoseSecondCutOutWasNeverExported)
{
    pole(1);
    // the field and its first cut-out exported, the second cut-out never
    std::vector<TRekObszary *> dwa;
    dwa.push_back(tabela->ObszarWgId(1));
    dwa.push_back(tabela->ObszarWgId(2));
    TObszarySynchronizacjaLogika wysylka(*tabela);
    int przyjete = 0;
    ASSERT_TRUE(wysylka.WyslijPaczke(dwa, przyjete));
    EXPECT_EQ(przyjete, 2);
    ASSERT_EQ(server->tables().snapshot("demo").areas.size(), 2u);
    tabela->Sortuj();
    const std::int32_t idPola = dwa[0]->ID;
    std::vector<std::int32_t> wyslane;
    EXPECT_TRUE(Qarn_RolnEdycjaObszarow::UsunPole(*tabela, idPola, true, [&](std::int32_t id) {
        wyslane.push_back(id);
        return PolecenieTabel::UsunObszarZSerwera(id);
    }));
    EXPECT_EQ(wyslane.size(), 2u);
    EXPECT_TRUE(server->tables().snapshot("demo").areas.empty());
    EXPECT_TRUE(tabela->Rekordy.empty()) << "all three removed here";
}

TEST_F(FieldsE2e, ASecondWorkstationImportsTheFieldsWithTheirCutOutsAndServerIds)
{
    // the first workstation exports a field with two cut-outs, and an ordinary area reaches the
    // server too
    pole(5);
    TQarn_ObszarySynchronizacjaLogika l(*tabela, lista, {});
    l.Wypelnij();
    l.ZaznaczWszystkie(true);
    ASSERT_EQ(l.Eksportuj(), 3);
    TOBXML_Obszary zwykle;
    auto z = std::make_unique<TRekObszary>();
    z->ID = 40;
    z->NZ = QStringLiteral("Magazyn");
    z->WW = {{19400000, 51700000}, {19401000, 51700000}, {19401000, 51701000}};
    TRekObszary *zw = zwykle.Dodaj(std::move(z));
    zwykle.Sortuj();
    TObszarySynchronizacjaLogika wysylka(zwykle);
    int przyjete = 0;
    ASSERT_TRUE(wysylka.WyslijPaczke({zw}, przyjete));
    ASSERT_EQ(przyjete, 1);
    const std::int32_t idZwyklego = zw->IDSRV;
    ASSERT_GT(idZwyklego, 0);
    ASSERT_EQ(server->tables().snapshot("demo").areas.size(), 4u);

    // the second workstation holds that ordinary area as its own copy and a local one
    TOBXML_Obszary druga;
    for (auto [id, idsrv, nz] : {std::tuple{1, idZwyklego, "Magazyn"}, std::tuple{2, 0, "Parking"}}) {
        auto r = std::make_unique<TRekObszary>();
        r->ID = id;
        r->IDSRV = idsrv;
        r->L1 = idsrv > 0 ? 1 : 0;
        r->NZ = QString::fromLatin1(nz);
        druga.Dodaj(std::move(r));
    }
    druga.Sortuj();
    TOTransmisjaDanychXML t(nullptr, {2, 2, 2, 10});
    t.TrybTransmisji = 3;
    t.UstawDostepZSesji();
    t.WynikiPrzejete = true;
    ASSERT_EQ(t.ShowModal(), TOTransmisjaDanychXML::WynikOK);
    QByteArray tekst;
    for (const QByteArray &linia : t.Linie)
        tekst += linia + "\r\n";
    const auto w = Qarn_RolnEdycjaObszarow::ImportujPola(druga, tekst, dir.path() + QStringLiteral("log/"));
    EXPECT_EQ(w.Przyjete, 3);
    EXPECT_EQ(w.Pominiete, 0);

    druga.Sortuj();
    ASSERT_EQ(druga.Rekordy.size(), 5u) << "the ordinary area of the server is not taken in";
    for (const auto &r : tabela->Rekordy) {
        const TRekObszary *kopia = druga.ObszarWgId(r->IDSRV);
        ASSERT_NE(kopia, nullptr) << r->NZ.toStdString();
        EXPECT_EQ(kopia->IDSRV, r->IDSRV) << "its id is the server id";
        EXPECT_EQ(kopia->L1 & 1, 1);
        EXPECT_EQ(kopia->NZ, r->NZ);
        EXPECT_EQ(kopia->R1, r->R1);
        EXPECT_EQ(kopia->KL, r->KL);
        EXPECT_EQ(kopia->WW, r->WW);
    }
    TRekListaPol pola;
    druga.ZbudujListePol(pola, &Qarn_RolnictwoObliczenia::PowierzchniaWielokata);
    ASSERT_EQ(pola.Pola.size(), 1u);
    EXPECT_EQ(pola.Pola[0]->Wycinki.size(), 2u) << "the field with both cut-outs";
    TOBXML_Obszary::WyczyscListePol(pola);
    const TRekObszary *magazyn = druga.ObszarWgNazwy(QStringLiteral("Magazyn"));
    ASSERT_NE(magazyn, nullptr);
    EXPECT_EQ(magazyn->IDSRV, idZwyklego) << "a local ordinary area on the server keeps its server id";
    EXPECT_EQ(magazyn->L1 & 1, 1);
    const TRekObszary *parking = druga.ObszarWgNazwy(QStringLiteral("Parking"));
    ASSERT_NE(parking, nullptr);
    EXPECT_EQ(parking->IDSRV, 0);
}

TEST_F(FieldsE2e, AFieldAndTwoCutOutsDrawnOnTheMapReachTheServerWithTheProjectionsVertices)
{
    velmo::mapy::ZrodloMap zrodlo;
    zrodlo.serwerKafelkowy = true;
    velmo::mapy::ustawZrodlo(zrodlo);
    struct Przywroc
    {
        ~Przywroc() { velmo::mapy::ustawZrodlo(std::nullopt); }
    } przywroc;
    TOQarn_DefinicjaObszaruVuzIvivor d;
    d.resize(800, 600);
    d.UstawSrodek(51.76, 19.46, 13);
    d.show();
    d.Rysuj();
    const PolaRzut rzut{51.76, 19.46, 13, d.PoleMapy()->width(), d.PoleMapy()->height()};
    const auto klik = [&d](QPoint p) { QTest::mouseClick(d.PoleMapy(), Qt::LeftButton, {}, p); };

    // the field: four vertices closed on the first; a polygon cut-out of three; a rectangle
    const std::vector<QPoint> pole{{100, 80}, {450, 70}, {480, 400}, {120, 420}};
    const std::vector<QPoint> trojkat{{160, 150}, {260, 150}, {210, 230}};
    d.btnWielokat->click();
    for (const QPoint &p : pole)
        klik(p);
    klik(pole[0] + QPoint(3, 2));
    ASSERT_TRUE(d.Logika.JestPole);
    d.btnGumkaWielokat->click();
    for (const QPoint &p : trojkat)
        klik(p);
    klik(trojkat[0] + QPoint(2, 2));
    d.btnGumkaProstokat->click();
    QTest::mousePress(d.PoleMapy(), Qt::LeftButton, {}, QPoint(300, 250));
    QTest::mouseMove(d.PoleMapy(), QPoint(400, 350));
    QTest::mouseRelease(d.PoleMapy(), Qt::LeftButton, {}, QPoint(400, 350));
    ASSERT_EQ(d.Logika.Obrysy.size(), 3u);

    // taken into a field of the table, as the editor does after "OK", and exported
    TRekObszary *p = dodaj(1, QStringLiteral("Narysowane"), PolaObszarow::R1Pola(QStringLiteral("KR"), 0));
    p->WW.clear();
    Qarn_RolnEdycjaObszarow::TObrysPola o;
    o.Obrysy = d.Logika.Obrysy;
    o.Przerysowany = true;
    Qarn_RolnEdycjaObszarow::ZapiszObrys(*tabela, lista, *p, o, QStringLiteral("NOWY"));
    TQarn_ObszarySynchronizacjaLogika l(*tabela, lista, {});
    l.Wypelnij();
    l.ZaznaczWszystkie(true);
    ASSERT_EQ(l.Eksportuj(), 3);
    EXPECT_TRUE(ui_.messages().isEmpty());

    const auto na = server->tables().snapshot("demo").areas;
    ASSERT_EQ(na.size(), 3u);
    tabela->Sortuj();
    const auto serwerowe = [&](const QString &nz) {
        for (const auto &r : tabela->Rekordy)
            if (r->NZ == nz && na.count(r->IDSRV))
                return polaWierzcholki(na.at(r->IDSRV));
        return std::vector<MicroPoint>{};
    };
    // a tenth of the view's pixel: the view interpolates between its corners
    const auto blisko = [](const MicroPoint &a, const MicroPoint &b) {
        return std::abs(a.x - b.x) <= 5 && std::abs(a.y - b.y) <= 5;
    };
    const std::vector<MicroPoint> wPole = serwerowe(QStringLiteral("Narysowane"));
    ASSERT_EQ(wPole.size(), pole.size());
    for (std::size_t i = 0; i < pole.size(); ++i)
        EXPECT_TRUE(blisko(wPole[i], rzut.mikro(pole[i]))) << "field vertex " << i;
    const std::vector<MicroPoint> w1 = serwerowe(QStringLiteral("KR|1"));
    ASSERT_EQ(w1.size(), trojkat.size());
    for (std::size_t i = 0; i < trojkat.size(); ++i)
        EXPECT_TRUE(blisko(w1[i], rzut.mikro(trojkat[i]))) << "cut-out vertex " << i;
    // the rectangle's four corners, each once
    const std::vector<MicroPoint> w2 = serwerowe(QStringLiteral("KR|2"));
    ASSERT_EQ(w2.size(), 4u);
    for (const QPoint rog : {QPoint(300, 250), QPoint(400, 250), QPoint(400, 350), QPoint(300, 350)})
        EXPECT_EQ(std::count_if(w2.begin(), w2.end(), [&](const MicroPoint &v) { return blisko(v, rzut.mikro(rog)); }),
                  1)
                << rog.x() << "," << rog.y();
    const std::vector<std::string> &liniePola = na.at(tabela->ObszarWgNazwy(QStringLiteral("Narysowane"))->IDSRV);
    EXPECT_TRUE(maLinie(liniePola, "<R1>_rol_lvl0|KR|2</R1>"));
}

namespace {

// The report's side of the fields: the farm account's simulated fleet, the download queue and
// the client logged in.
class PolaRaportE2e : public velmo::test::RaportEmulatoraTest
{
protected:
    void dostosujEmulator(fleetsim::Options &o) override
    {
        o.farm = true;
        o.demoTables = true;
    }
};

} // namespace

TEST_F(PolaRaportE2e, AfterARecomputedReportTheMachinesSessionsAreStaysOfTheNewField)
{
    constexpr double kSek = 1.0 / 86400;
    constexpr int kDniPr = 7;
    const fleetsim::FleetModel &fleet = server->fleet();
    const fleetsim::FarmModel *farm = fleet.farm();
    ASSERT_NE(farm, nullptr);
    // a farm machine's week in season and the field it works on most (the simulation's truth)
    const fleetsim::VehicleSpec *maszyna = nullptr;
    const fleetsim::FarmField *pole = nullptr;
    int pierwszy = 0;
    for (int start = fleetsim::FleetModel::kStartDay + 120; start < fleetsim::FleetModel::kStartDay + 210 && !maszyna;
         start += kDniPr)
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            if (v.kind != fleetsim::VehicleKind::Farm)
                continue;
            std::map<std::int32_t, int> sesje;
            for (int d = start; d < start + kDniPr; ++d)
                for (const auto &w : truth(v.index, d).workSessions)
                    ++sesje[w.fieldId];
            if (sesje.empty())
                continue;
            const auto naj = std::max_element(sesje.begin(), sesje.end(),
                                              [](const auto &a, const auto &b) { return a.second < b.second; });
            maszyna = &v;
            pole = farm->fieldById(naj->first);
            pierwszy = start;
            break;
        }
    ASSERT_NE(maszyna, nullptr) << "a week of field work";
    ASSERT_NE(pole, nullptr);

    // the new field: the worked field's outline, stored and exported as a field of this client
    TOBXML_Obszary tabela;
    TRekListaPol lista;
    {
        auto r = std::make_unique<TRekObszary>();
        r->ID = 1;
        r->NZ = QStringLiteral("Nowe pole");
        r->R1 = PolaObszarow::R1Pola(QStringLiteral("KNOWE"), 0);
        r->KL = std::int32_t(0x804080c0u);
        for (const fleetsim::LonLat &v : pole->outline)
            r->WW.push_back({std::int32_t(std::lround(v.lon * 1e6)), std::int32_t(std::lround(v.lat * 1e6))});
        tabela.Dodaj(std::move(r));
        tabela.Sortuj();
    }
    TQarn_ObszarySynchronizacjaLogika synchro(tabela, lista, {});
    synchro.Wypelnij();
    synchro.ZaznaczWszystkie(true);
    ASSERT_EQ(synchro.Eksportuj(), 1);
    const std::int32_t nowe = tabela.Rekordy.front()->IDSRV;
    ASSERT_GT(nowe, 0);
    ASSERT_NE(nowe, pole->areaId);

    // the week downloaded again (recomputed) and read through the report's passes
    const double od = pierwszy, doKonca = pierwszy + kDniPr - kSek;
    const EV_RaportOgolny::TZadanie z = Qarn_ROgRol_Odczyt::ZbudujZadanie(maszyna->sn, od, doKonca, true, false);
    bool gotowe = false;
    queue->DodajZadanie(z.Pojazdy, z.DzienOd, z.DzienDo, z.PoczatekOkresu, z.KoniecOkresu, z.Tryb, z.Przelicz,
                        [&] { gotowe = true; }, z.Opis, z.Kolejka);
    ASSERT_TRUE(velmo::test::waitPumping([&] { return gotowe; }, 120000));
    velmo::FarmReportOptions opcje;
    Qarn_EV_ROgol_Opcje::OpcjeDomyslne(opcje.Rekord);
    using O = TRekOpcjeRolnictwo;
    for (int on : {O::Jazda, O::Obszar})
        opcje.Rekord.ustawPrzelacznik(on, true);
    for (int off : {O::PominObsZACC, O::MinTObs1})
        opcje.Rekord.ustawPrzelacznik(off, false);
    opcje.Rekord.ustawLiczbe(O::JazdaMinV, 0);
    opcje.Rekord.ustawLiczbe(O::MinCzasOpuszczenia, 0);
    TOEV_Odczyt czytnik;
    Qarn_ROgRol_Odczyt::TStanyOdczytuPojazdow stany;
    Qarn_ROgRol_Odczyt::TParametryOdczytu par;
    par.IdPojazdu = maszyna->id;
    par.Od = od;
    par.Do = doKonca;
    const std::int32_t sn = maszyna->sn;
    par.SNPojazdu = [sn](std::int32_t) { return sn; };
    par.OznaczDniSpecjalne = [](std::int32_t, Qarn_ROgRol_Odczyt::ListaZdarzen &) {};
    par.PrzetworzWejsciaWirtualne = [](std::int32_t, Qarn_ROgRol_Odczyt::ListaZdarzen &) {};
    ASSERT_EQ(Qarn_ROgRol_Odczyt::WczytajZdarzenia(czytnik, stany, opcje, par), sn);
    ASSERT_FALSE(czytnik.Zdarzenia.empty());
    Qarn_ROgRol_Strony::TParametryPobytow p;
    p.Licznik = [](const TRekZdarzenie &r) { return r.Licznik2(); };
    p.JestPolem = [nowe](std::int32_t id) { return id == nowe; };
    p.SN = sn;
    Qarn_ROgRol_Strony::ListaPobytow pobyty;
    Qarn_ROgRol_Strony::WyznaczPobytyWObszarach(czytnik.Zdarzenia, doKonca, od, p, pobyty);

    // every session on the worked field lies in a stay of the new field, and every stay of the
    // new field is one of those sessions
    std::vector<const fleetsim::WorkSessionTruth *> sesje;
    for (int d = pierwszy; d < pierwszy + kDniPr; ++d)
        for (const auto &w : truth(maszyna->index, d).workSessions)
            if (w.fieldId == pole->areaId)
                sesje.push_back(&w);
    ASSERT_FALSE(sesje.empty());
    std::vector<const Qarn_ROgRol_Strony::TRekRolPodsObszar *> naNowym;
    for (const auto &v : pobyty)
        if (v->Rodzaj == Qarn_ROgRol_Strony::PolePobyt) {
            EXPECT_EQ(v->IdPola, nowe);
            naNowym.push_back(v.get());
        }
    ASSERT_FALSE(naNowym.empty());
    for (const fleetsim::WorkSessionTruth *w : sesje) {
        const bool w_pobycie = std::any_of(naNowym.begin(), naNowym.end(), [&](const auto *v) {
            return v->Czas <= w->start + kSek && v->Czas + v->CzasTrwania >= w->end - kSek;
        });
        EXPECT_TRUE(w_pobycie) << "session at " << w->start;
    }
    for (const auto *v : naNowym) {
        const bool sesja = std::any_of(sesje.begin(), sesje.end(), [&](const auto *w) {
            return w->start < v->Czas + v->CzasTrwania + kSek && v->Czas < w->end + kSek;
        });
        EXPECT_TRUE(sesja) << "stay at " << v->Czas;
    }
}
