// The fields-and-machines summary, each against a baseline in the same run:
// - the own totals over 50,000 rows against the pivot layer's plain sums of the same fields:
//   both build the pivot by vehicle and field and read every cell (BM_PolaMaszyny_WlasneSumy,
//   target within 2x);
// - the whole run from a warm cache against an in-process emulator (the events read, the stays,
//   their split by implements, the coverage exchange, the costs and the pivot rows) against
//   reading the same vehicles' cache files plus the same coverage exchange alone
//   (BM_PolaMaszyny_BiegZCache, target within 4x). The emulator's farm has five machines: their
//   four months (120 days) give the twenty machine-months of the workload.
#include "Application.h"
#include "CpuRatio.h"

#include "agriculture/BXML_KompRolnicze.h"
#include "agriculture/Funkcje.h"
#include "agriculture/Qarn_EV_RolnZestawieniePivot.h"
#include "agriculture/Qarn_LiczPokrycie.h"
#include "agriculture/ui/EV_RolnZestawienie.h"
#include "agriculture/ui/Qarn_EV_RolnZestawienie_Opcje.h"
#include "core/DateTime.h"
#include "core/Oglowny.h"
#include "events/CacheDanychB.h"
#include "events/EV_Odczyt.h"
#include "events/EventyToLocalCache.h"
#include "fleetsim/Farm.h"
#include "fleetsim/FleetServer.h"
#include "fleetsim/Simulation.h"
#include "platform/HttpConnection.h"
#include "reporting/pivot/PivotEngine.h"
#include "server/DostepXML.h"
#include "server/PolecenieTabel.h"
#include "server/WarstwaBaz.h"
#include "server/ZrodloPojazdow.h"
#include "tables/BXML_Komponenty.h"
#include "tables/BXML_WejsciaWirtualne.h"
#include "tables/ExpImpXML.h"
#include "tables/TabeleWspolne.h"
#include "tables/ZnanePojazdy.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <vector>

namespace {

namespace PZ = Qarn_EV_RolnZestawieniePivot;
using namespace velmo::pivot;

// The twelve value fields placed and read for each pivot line. Both engines walk this same list,
// so the two sides of the ratio touch the same number of cells.
const int kPmbPola[] = {PZ::DystansField,
                        PZ::DystansNa1haField,
                        PZ::SpalanieCANna1HaField,
                        PZ::Spalaniena1HaField,
                        PZ::PowierzchniaObszaruBezWyklField,
                        PZ::PowierzchniaObszaruZWyklField,
                        PZ::PrWykonaniaBezWyklField,
                        PZ::PrWykonaniaZWyklField,
                        PZ::ZuzycieCalkowiteCANField,
                        PZ::ZuzycieCalkowiteField,
                        PZ::ZuzyciePozaObszCanField,
                        PZ::ZuzyciePozaObszField};

// Makes rows from the index alone, so each run gets the same data. Vehicle and field repeat with a
// period of 20 * 250 = 5,000 rows, so 50,000 rows give 5,000 vehicle and field pairs of ten rows
// each.
TMaszynyRoln_DataSource pmbWiersze(int n)
{
    TMaszynyRoln_DataSource z;
    z.Rezerwuj(n);
    for (int i = 0; i < n; ++i) {
        TRekPokryciePol w;
        const int pojazd = i % 20;
        w.Pojazd = QStringLiteral("Maszyna %1").arg(pojazd);
        w.Przyrzad = QStringLiteral("Przyrząd %1").arg(i % 7);
        // The division by 20 moves to the next field only after all twenty vehicles have had the
        // current one. Taking i % 250 directly would repeat together with i % 20 every 500 rows
        // and leave only 500 pairs instead of 5,000.
        w.Obszar = QStringLiteral("Pole %1").arg((i / 20) % 250);
        w.Kierowca = QStringLiteral("Kierowca %1").arg(i % 30);
        w.Dyst = 3 + (i % 11) * 0.7;
        w.PowPrzyrz = 1 + (i % 13) * 0.4;
        w.Zuzycie = 5 + (i % 17);
        w.ZuzycieCAN = w.Zuzycie * 1.02;
        // Since 250 divides 5,000, the ten rows of one vehicle and field pair carry the same gross
        // area. The percentages below repeat in the same way, while distance and consumption
        // differ from row to row.
        w.PowBrutto = 8 + (i % 250) * 0.1;
        w.PowNetto = w.PowBrutto * 0.95;
        w.PrBezWykl = 10 + (i % 40);
        w.PrZWykl = 11 + (i % 40);
        // Depends on the vehicle alone: vehicle 3 has 4030 in each of its 2,500 rows, so a plain
        // sum counts that one figure again for every row.
        w.Calkowite = 4000 + pojazd * 10;
        w.CalkowiteCAN = 4100 + pojazd * 10;
        z.Dodaj(w);
    }
    return z;
}

// Lays out one engine. With wlasne set the fields keep the summaries UtworzPola gave them;
// otherwise each value field is switched to a plain sum, and nothing else differs between the two
// layouts.
void pmbUstaw(PivotEngine &e, const TMaszynyRoln_DataSource &z, bool wlasne)
{
    PZ::UtworzPola(e, nullptr);
    // Everything is hidden first, so that only the two row fields and the twelve value fields
    // placed below take part.
    for (int i = 0; i < e.fieldCount(); ++i)
        e.setFieldVisible(i, false);
    e.moveField(PZ::PojazdField, Area::Row, 0);
    e.moveField(PZ::ObszarField, Area::Row, 1);
    int miejsce = 0;
    for (int p : kPmbPola) {
        e.moveField(p, Area::Data, miejsce++);
        if (!wlasne) {
            e.field(p).summary = Summary::Sum;
            // The custom summary is emptied along with the change of kind, so the baseline field
            // carries nothing of its own calculation.
            e.field(p).custom = {};
        }
    }
    // The source goes in by address, so z has to stay alive while the engine is used.
    e.setSource(&z);
}

// Builds the pivot anew on each call, so the grouping is timed together with the reading. The
// cells are added into one number only to give the caller a result that depends on all of them.
double pmbCzytaj(PivotEngine &e)
{
    e.build();
    double s = 0;
    for (int i = 0; i < e.lineCount(Axis::Row); ++i) {
        const int node = e.line(Axis::Row, i).node;
        // No field was placed in the column area, so the column argument stays 0. A cell without a
        // value adds nothing.
        for (int p : kPmbPola)
            s += e.value(node, 0, p).value_or(0);
    }
    return s;
}

void BM_PolaMaszyny_WlasneSumy(benchmark::State &state)
{
    // Declared before the engines and so destroyed after them, since both hold on to it through
    // setSource.
    const TMaszynyRoln_DataSource z = pmbWiersze(50000);
    PivotEngine wlasne, proste;
    pmbUstaw(wlasne, z, true);
    pmbUstaw(proste, z, false);
    velmo::bench::ratio(
            state, [&] { benchmark::DoNotOptimize(pmbCzytaj(wlasne)); },
            [&] { benchmark::DoNotOptimize(pmbCzytaj(proste)); });
}
// The count is fixed at five, so the library does not search for one by repeating the slow body.
BENCHMARK(BM_PolaMaszyny_WlasneSumy)->Unit(benchmark::kMillisecond)->Iterations(5);

// --- the run from a warm cache ----------------------------------------------------------------

constexpr int kPmbPierwszy = fleetsim::FleetModel::kStartDay + 90; // April
constexpr int kPmbDni = 120;

// The emulator, the logged-in session, the account's tables and the cache of the period, made
// once for the run; the window computed once so that the baseline sends the same rows.
struct PmbBieg
{
    // As the first member it is destroyed last, after the objects that work with files in this
    // folder.
    QTemporaryDir dir;
    std::unique_ptr<Toglowny> g; // the program's state: its table folder
    std::unique_ptr<fleetsim::FleetServer> server;
    TODostepXML dx;
    std::unique_ptr<TOWarstwaBaz> baza;
    std::unique_ptr<TOCacheDanychB> nazwy;
    std::unique_ptr<TOQarn_EV_RolnZestawienie> okno;
    // Serial numbers of the farm machines only; both the cache download and the baseline's reading
    // go through them.
    std::vector<std::int32_t> sns;
    std::vector<Qarn_LiczPokrycie::TPobytPokrycia> widok;
    // Empty when the setup went through. Otherwise the constructor stopped at the named step, and
    // the benchmark is skipped with this text.
    QString blad;

    PmbBieg()
    {
        // The folder variable and the subfolders are set up before the program's state is made on
        // the next lines.
        qputenv("VELMO_DIR", dir.path().toLocal8Bit() + "/");
        for (const char *sub : {"Temp", "CacheE", "CacheSD", "CacheSDC"})
            QDir(dir.path()).mkpath(QString::fromLatin1(sub));
        g = std::make_unique<Toglowny>();
        fleetsim::Options o;
        o.vehicles = 6;
        o.farm = true;
        o.demoTables = true;
        // A fixed clock, ten and a half days after the period ends, keeps the emulator's answers
        // independent of the real date.
        o.clock = [] { return kPmbPierwszy + kPmbDni + 10.5; };
        server = std::make_unique<fleetsim::FleetServer>(o);
        if (!server->start()) {
            blad = QStringLiteral("no emulator");
            return;
        }
        dx.DataModuleCreate();
        // The port is known only once the server has started, so the address is put together here.
        dx.UstawAdresXML(QStringLiteral("http://127.0.0.1:%1").arg(server->port()));
        dx.UstawKodDostepu("<LG>demo</LG><HS>demo</HS>");
        g->AdresSerwera = dx.AdresXML(); // the tables' own client asks there
        if (dx.Zaloguj() != 200) {
            blad = QStringLiteral("no login");
            return;
        }
        // A global pointer to a member of this object; the destructor sets it back to null before
        // dx goes away.
        ODostepXML = &dx;
        ustawWymianeSerwera(&PolecenieTabel::wymianaSerwera()); // as the start-up connects it
        const fleetsim::FleetModel &fleet = server->fleet();
        std::vector<velmo::TDanePojazdu> pojazdy;
        std::vector<TRekPojazdSerwera> p;
        std::vector<std::int32_t> ids;
        // Every vehicle goes into the two lists of the account, but only farm machines go into ids
        // and sns, which choose what is downloaded and reported.
        for (const fleetsim::VehicleSpec &v : fleet.vehicles()) {
            velmo::TDanePojazdu d;
            d.Id = v.id;
            d.SN = v.sn;
            d.Nazwa = QString::fromStdString(v.name);
            pojazdy.push_back(d);
            TRekPojazdSerwera r;
            r.ID = v.id;
            r.SN = v.sn;
            r.Nazwa = QByteArray::fromStdString(v.name);
            p.push_back(r);
            if (v.kind == fleetsim::VehicleKind::Farm) {
                ids.push_back(v.id);
                sns.push_back(v.sn);
            }
        }
        velmo::ustawZrodloPojazdow(std::make_shared<velmo::ListaPojazdowZrodlo>(pojazdy));
        // The function captures this, so the destructor takes it out before the server is
        // released.
        velmo::ustawCzyJestPojazdSN([this](std::int32_t sn) { return server->fleet().bySn(sn) != nullptr; });
        // the account's implements with their true widths
        TOBXML_WejsciaWirtualne wejscia;
        auto komponenty = std::make_shared<TOBXML_Komponenty>();
        const int sw = wejscia.PobierzZmianyZSerwera({}, 0, 0);
        const int sk = komponenty->PobierzZmianyZSerwera({}, 0, 0);
        if (sw != 200 || sk != 200 || !wejscia.Zapisz()) {
            blad = QStringLiteral("no tables (%1, %2)").arg(sw).arg(sk);
            return;
        }
        glowny::TabelaKomponentow = komponenty;
        baza = std::make_unique<TOWarstwaBaz>();
        baza->ZbudujBaze(p, {}, false);
        nazwy = std::make_unique<TOCacheDanychB>();
        TOQarn_BXML_KompRolnicze przyrzady;
        Qarn_Funkcje::OdbudujKomponentyRolnicze(wejscia, przyrzady, komponenty.get(), dir.path(),
                                                baza.get());
        const fleetsim::FarmModel *farm = fleet.farm();
        // An implement is matched by its name and by the serial number of its machine, because the
        // name alone need not be unique. The width goes from metres to whole centimetres, 6 m
        // becoming 600; rounding avoids losing a centimetre when the product falls just under a
        // whole number.
        for (auto &r : przyrzady.Rekordy)
            for (const fleetsim::FarmImplement &im : farm->implements())
                if (QString::fromStdString(im.name) == r->NAZWA
                    && farm->machines()[std::size_t(im.machine)].sn == r->SN)
                    r->szerokosc = std::int32_t(std::lround(im.widthM * 100));
        przyrzady.Zapisz();
        // the cache of the period with two days either side
        TOEventyToLocalCache queue;
        // The queue's today is the same day as the emulator's clock above.
        queue.ustawDzis([] { return std::int64_t(kPmbPierwszy + kPmbDni + 10); });
        QByteArray lista;
        for (std::int32_t sn : sns)
            lista += (lista.isEmpty() ? "" : ",") + QByteArray::number(sn);
        bool done = false;
        queue.DodajZadanie(lista, kPmbPierwszy - 2, kPmbPierwszy + kPmbDni + 2, 0, 0, 0, false,
                           [&] { done = true; }, {}, 1);
        QElapsedTimer t;
        t.start();
        // The event loop has to be turned here, or the callback that sets done could not arrive.
        // The wait gives up after 600,000 ms, ten minutes.
        while (!done && t.elapsed() < 600000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        if (!done) {
            blad = QStringLiteral("download did not end");
            return;
        }
        // the window as "Wyznacz" leaves it for its run
        okno = std::make_unique<TOQarn_EV_RolnZestawienie>();
        TOQarn_EV_RolnZestawienie &w = *okno;
        // The cache is already filled, so the download step goes straight on to its continuation.
        w.ZlecPobranie = [](const EV_RaportOgolny::TZadanie &, const std::function<void()> &po) {
            po();
        };
        w.WczytajPola = [farm] {
            std::map<std::int32_t, TPoleZestawienia> pola;
            for (const fleetsim::FarmField &f : farm->fields())
                pola[f.areaId] = {QString::fromStdString(f.name), f.grossM2, f.netM2};
            return pola;
        };
        w.PokazAlert = [](const QString &, const QString &) {};
        w.Opcje()->Radia.value(QStringLiteral("rbSredniaCenaPaliwa"))->setChecked(true);
        w.Opcje()->Zapisz();
        w.UstawPojazdy(ids);
        // The end lies one second before midnight closing the 120th day, so the following day is
        // left out.
        w.UstawOkres(kPmbPierwszy, kPmbPierwszy + kPmbDni - 1.0 / 86400);
        // This first run happens outside the timing and supplies the stays that the baseline will
        // send.
        w.ObliczZestawienie();
        // the rows the run sent, in its order
        std::vector<TRekRolObszary *> wiersze;
        for (const auto &v : w.Pojazdy())
            for (const auto &s : v->Pobyty)
                wiersze.push_back(s.get());
        // Sorting comes before the numbering below, as Nr is the place in this order counted from
        // 1. The values are copied into widok, so it does not depend on the window's rows
        // afterwards.
        Qarn_EV_RolnZestawienie::SortujWiersze(wiersze);
        for (std::size_t i = 0; i < wiersze.size(); ++i) {
            Qarn_LiczPokrycie::TPobytPokrycia x;
            x.Ruch = wiersze[i]->Ruch;
            x.IdPola = wiersze[i]->IdObszaru;
            x.Czas = wiersze[i]->Start;
            x.CzasTrwania = wiersze[i]->Czas;
            x.IdPojazdu = wiersze[i]->IdPojazdu;
            x.Nr = int(i) + 1;
            x.A = wiersze[i]->A;
            x.B = wiersze[i]->B;
            widok.push_back(x);
        }
        // An empty result counts as a failed setup, so that a run over nothing is not measured.
        if (w.Zrodlo().Liczba() == 0)
            blad = QStringLiteral("no rows");
    }
    // Takes things down in reverse: the window goes first, then the tables, then the global hooks
    // that point into this object, and the server and the program's state last.
    ~PmbBieg()
    {
        okno.reset();
        nazwy.reset();
        baza.reset();
        glowny::TabelaKomponentow.reset();
        velmo::ustawCzyJestPojazdSN({});
        velmo::ustawZrodloPojazdow(nullptr);
        ODostepXML = nullptr;
        if (server)
            server->stop();
        g.reset();
    }
};

void BM_PolaMaszyny_BiegZCache(benchmark::State &state)
{
    if (!velmo::bench::application(state, true))
        return;
    // Made on the first call that gets past the application check, and kept for later calls, so
    // the slow setup is paid once and outside the timing.
    static PmbBieg b;
    if (!b.blad.isEmpty()) {
        state.SkipWithError(b.blad.toStdString().c_str());
        return;
    }
    // One connection serves the baseline in all its iterations.
    velmo::HttpConnection http;
    const QString log = b.dir.path() + QStringLiteral("/log/");
    velmo::bench::ratio(
            state, [&] { b.okno->ObliczZestawienie(); },
            [&] {
                // the vehicles' cache files over the period, and the same coverage exchange
                TOEV_Odczyt r;
                std::size_t n = 0;
                for (std::int32_t sn : b.sns) {
                    // The last day is given as a whole day number, start + 119, the 120th day of
                    // the period.
                    r.WczytajZCache(sn, kPmbPierwszy, kPmbPierwszy + kPmbDni - 1);
                    n += r.Zdarzenia.size();
                }
                benchmark::DoNotOptimize(n);
                Qarn_LiczPokrycie::TOpcjePokrycia o;
                o.GrupaNaPojazd = true;
                o.CichyPrzyAnulowaniu = true;
                QByteArray odpowiedz;
                // Sends the stays prepared by the setup, so the baseline pays for the exchange but
                // not for working the stays out.
                benchmark::DoNotOptimize(Qarn_LiczPokrycie::WyslijLiczPokrycie(
                        b.widok, o, Qarn_LiczPokrycie::KanalSerwera(http, log, &b.dx), odpowiedz));
            });
    state.counters["rows"] = b.okno->Zrodlo().Liczba();
    state.counters["stays_sent"] = double(b.widok.size());
}
BENCHMARK(BM_PolaMaszyny_BiegZCache)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
