// The terminal message panel: a poll answer of 2,000 blocks (1,000 changes of known messages,
// 1,000 new messages of 300 vehicles) merged into a table of 100,000 messages, against reading
// the same answer alone; and the layout of a 500-message conversation at the grid's font,
// against measuring each message's text once with the same font.
#include "Application.h"
#include "CpuRatio.h"

#include "core/Cp1250.h"
#include "core/ObslXML.h"
#include "core/RoboczeDaty.h"
#include "messaging/KomRQ2_Panel.h"

#include <benchmark/benchmark.h>

#include <QFontMetrics>
#include <QTemporaryDir>

namespace {

constexpr int kTabela = 100000;
constexpr int kZnane = 1000, kNowe = 1000;
constexpr int kPojazdy = 300;
constexpr TDateTime kTeraz = 46384 + 10.0 / 24;
constexpr TDateTime kSek = 1.0 / 86400;

std::int32_t snPojazdu(int i)
{
    return 10000 + i % kPojazdy;
}

// The table's messages over the last six days, one every few seconds.
TDateTime czasKomunikatu(int i)
{
    return kTeraz - 6 + i * 5 * kSek;
}

QString tresc(int i)
{
    return QStringLiteral("Rozładunek#Operator %1|Proszę potwierdzić godzinę rozładunku w "
                          "Poznaniu, brama %2.|Dziękuję")
            .arg(i % 7)
            .arg(i % 12);
}

// The answer of one poll: changes of known messages spread over the table, then new messages
// of this round.
QByteArray odpowiedz(int runda)
{
    QByteArray a;
    a.reserve(2000 * 200);
    auto blok
            = [&](std::int32_t sn, TDateTime cz, TDateTime cm, int id, const QString &tr, int ws) {
                  a += "<RQK>\r\n\t<SN>" + QByteArray::number(sn) + "</SN>\r\n\t<CZ>"
                       + Robocze::DataCzasTekstXML(cz) + "</CZ>\r\n\t<CM>"
                       + Robocze::DataCzasTekstXML(cm) + "</CM>\r\n\t<ID>" + QByteArray::number(id)
                       + "</ID>\r\n\t<TR>" + ObslXML::KodujKonceLinii(velmo::toCp1250(tr))
                       + "</TR>\r\n\t<WS>" + QByteArray::number(ws) + "</WS>\r\n</RQK>\r\n";
              };
    for (int k = 0; k < kZnane; ++k) {
        const int i = (k * 97 + runda * 13) % kTabela;
        blok(snPojazdu(i), czasKomunikatu(i), kTeraz + runda * kSek, 0, tresc(i), 1 + runda % 2);
    }
    for (int k = 0; k < kNowe; ++k)
        blok(snPojazdu(k), kTeraz + (runda * kNowe + k) * kSek, kTeraz + (runda * kNowe + k) * kSek,
             k + 1, QStringLiteral("Jestem na miejscu, czekam na rampę %1").arg(k), 0);
    return a;
}

void BM_KomRQ2_MergeOfAPollAnswer(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    double zapis = 0, dopisanie = 0;
    TKomRQ2_PanelDane::TUslugi u;
    u.folder = folder;
    u.wczytaj = false;
    u.teraz = [] {
        return kTeraz;
    };
    u.nazwaPojazdu = [](std::int32_t sn) {
        return QStringLiteral("WX %1").arg(sn);
    };
    u.idPojazdu = [](std::int32_t sn) {
        return sn;
    };
    u.stanPojazdu = [](std::int32_t) -> const TStanPojazdu * {
        return nullptr;
    };
    TKomRQ2_PanelDane *wsk = nullptr;
    // the appends go to the table's file and are timed apart; the whole save of 100,000 records
    // that a change of known messages brings is timed apart as well
    u.dopisz = [&](const TRekBXML_KomRQ1 &r) {
        const double t0 = velmo::bench::cpuSeconds();
        const bool ok = wsk->Tabela.DopiszRekord(r);
        dopisanie += velmo::bench::cpuSeconds() - t0;
        return ok;
    };
    u.zapisz = [&] {
        const double t0 = velmo::bench::cpuSeconds();
        const bool ok = wsk->Tabela.Zapisz();
        zapis += velmo::bench::cpuSeconds() - t0;
        return ok;
    };
    TKomRQ2_PanelDane d(u);
    wsk = &d;
    for (int i = 0; i < kTabela; ++i) {
        auto r = std::make_unique<TRekBXML_KomRQ1>();
        r->SN = snPojazdu(i);
        r->DT = czasKomunikatu(i);
        r->CM = r->DT;
        r->ID = i % 3 == 0 ? i : 0;
        r->TR = tresc(i);
        d.Tabela.Dodaj(std::move(r));
    }
    d.Tabela.ZnajdzKomunikat(0, 0); // the index, as the first poll after loading builds it
    d.PokazPojazdZNowa = true;

    double a = 0, b = 0, sumaDopisan = 0, sumaZapisow = 0;
    int runda = 0, uzyte = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray tekst = odpowiedz(runda++);
        state.ResumeTiming();
        zapis = dopisanie = 0;
        const double t0 = velmo::bench::cpuSeconds();
        TKomRQ2_PanelDane::TWynikOdpytania w;
        d.Scal(tekst, w);
        const double t1 = velmo::bench::cpuSeconds();
        const auto bloki = KomRQ2::CzytajOdpowiedz(tekst);
        benchmark::DoNotOptimize(bloki.data());
        const double t2 = velmo::bench::cpuSeconds();
        a += (t1 - t0) - zapis - dopisanie;
        b += t2 - t1;
        sumaDopisan += dopisanie;
        sumaZapisow += zapis;
        uzyte = w.uzyte;
    }
    const double it = double(state.iterations());
    const double dop = sumaDopisan, zap = sumaZapisow;
    state.counters["ratio"] = b > 0 ? a / b : 0; // the merge alone, no disk write
    state.counters["ratio_with_appends"] = b > 0 ? (a + dop) / b : 0;
    state.counters["ratio_with_save"] = b > 0 ? (a + dop + zap) / b : 0;
    state.counters["measured_ms"] = 1000 * a / it;
    state.counters["baseline_ms"] = 1000 * b / it;
    state.counters["append_ms"] = 1000 * dop / it;
    state.counters["save_ms"] = 1000 * zap / it;
    state.counters["blocks_used"] = uzyte;
    state.counters["table"] = d.Tabela.LiczbaRekordow();
}
BENCHMARK(BM_KomRQ2_MergeOfAPollAnswer)->Unit(benchmark::kMillisecond)->Iterations(12);

void BM_KomRQ2_ConversationLayout(benchmark::State &state)
{
    if (!velmo::bench::application(state, false))
        return;
    QFont f;
    f.setPixelSize(13);
    const QFontMetrics fm(f);
    // 500 messages of both directions, a few words to a few lines each, some with blocks
    std::vector<std::unique_ptr<TRekBXML_KomRQ1>> rozmowa;
    for (int i = 0; i < 500; ++i) {
        auto r = std::make_unique<TRekBXML_KomRQ1>();
        r->SN = 10234;
        r->DT = kTeraz - 6 + i * 0.01;
        r->ID = i % 2 ? i : 0;
        QString t = i % 2 ? QStringLiteral("Jestem za Koninem, rozładunek około %1:30.").arg(i % 24)
                          : QStringLiteral("Trasa#Marta|Po rozładunku proszę jechać do Świecka, "
                                           "dokumenty w skrzynce, kontakt z magazynem %1.")
                                    .arg(i);
        if (i % 5 == 0)
            t += QStringLiteral("|Dodatkowo: proszę zabrać palety zwrotne i potwierdzić ich "
                                "liczbę po załadunku w Słubicach, rampa numer %1.")
                         .arg(i % 9);
        if (i % 7 == 0)
            t += QStringLiteral("|<ZALWYS>10234_Zlecenie_00000000_00_261228092000.pdf</ZALWYS>");
        if (i % 11 == 0)
            t = QStringLiteral("<TCH>1;25</TCH>|") + t;
        r->TR = t;
        rozmowa.push_back(std::move(r));
    }
    int linie = 0;
    velmo::bench::ratio(
            state,
            [&] {
                // a conversation opened: every message broken into lines at the column width
                KomRQ2::TUkladRozmowy uklad(
                        [&](QStringView s) { return fm.horizontalAdvance(s.toString()); });
                linie = 0;
                for (const auto &r : rozmowa)
                    linie += int(uklad.Linie(*r, 420).Linie.size());
                benchmark::DoNotOptimize(linie);
            },
            [&] {
                int suma = 0;
                for (const auto &r : rozmowa)
                    suma += fm.horizontalAdvance(r->TR);
                benchmark::DoNotOptimize(suma);
            });
    state.counters["lines"] = linie;
}
BENCHMARK(BM_KomRQ2_ConversationLayout)->Unit(benchmark::kMillisecond);

} // namespace
