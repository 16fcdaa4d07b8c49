// The SMS panel's rebuild on showing over a long history: 20,000 sent and 20,000 received SMS
// with a phone book of 5,000 contacts (vehicles and drivers), the conversation with one number and
// the first fill of the tree (every message set aside, the tree filter, the nodes). The baseline
// is one pass that reads every record's number (its characters) and time.
#include "CpuRatio.h"

#include "messaging/KsiazkaSMS.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

constexpr int kKontakty = 5000;
constexpr int kWiadomosci = 20000;
constexpr TDateTime kTeraz = 46384 + 10.0 / 24;

QString numer(int i)
{
    return QStringLiteral("48%1").arg(600000000 + i * 37);
}

struct Dane
{
    Dane()
        : wyslane(nullptr, dir.path() + QLatin1Char('/'))
        , odebrane(nullptr, dir.path() + QLatin1Char('/'))
    {
        qputenv("VELMO_DIR", dir.path().toLocal8Bit());
        TOBXML_Pojazdy pojazdy(nullptr, dir.path() + QLatin1Char('/'));
        TOBXML_Kierowcy kierowcy(nullptr, dir.path() + QLatin1Char('/'));
        for (int i = 0; i < kKontakty; ++i) {
            if (i % 2 == 0) {
                auto p = std::make_unique<TRekPojazdy>();
                p->SN = 1000 + i;
                p->NAZWA = QStringLiteral("WX %1").arg(10000 + i);
                p->TK1 = numer(i);
                pojazdy.Dodaj(std::move(p));
            } else {
                auto k = kierowcy.NowyRekord();
                k->S_NZ = QStringLiteral("Kierowca %1").arg(i);
                k->S_T1 = QStringLiteral("+48 ") + numer(i).mid(2);
                kierowcy.Dodaj(std::move(k));
            }
        }
        ksiazka.Zbuduj(&pojazdy, &kierowcy);
        wyslane.UstawPlik(QStringLiteral("SMSWys.xml"));
        odebrane.UstawPlik(QStringLiteral("SMSOdb.xml"));
        // 60 days of history in time order, most contacts talked to, some unknown numbers
        for (int i = 0; i < kWiadomosci; ++i) {
            const TDateTime t = kTeraz - 60.0 * (kWiadomosci - i) / kWiadomosci;
            const int kto = (i * 7919) % (kKontakty + 200);
            const QString nr = kto < kKontakty ? numer(kto) : QStringLiteral("48700%1").arg(kto);
            wyslane.Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{
                    t, nr, QStringLiteral("Proszę o potwierdzenie dostawy %1").arg(i)}));
            odebrane.Dodaj(std::make_unique<TRekBXML_SMS>(TRekBXML_SMS{
                    t + 0.002, nr, QStringLiteral("Potwierdzam, rozładunek %1").arg(i)}));
        }
    }
    QTemporaryDir dir;
    TKsiazkaSMS ksiazka;
    TOBXML_SMS wyslane;
    TOBXML_SMS odebrane;
};

Dane &dane()
{
    static Dane d;
    return d;
}

void BM_SmsPanel_ConversationAndTreeOnShowing(benchmark::State &state)
{
    Dane &d = dane();
    const QString klucz = numer(42);
    std::size_t wezly = 0, linie = 0, wiadomosci = 0;
    velmo::bench::ratio(
            state,
            [&] {
                TDateTime odebrany = 0, wyslany = 0;
                KomSMS::TWynikRozmowy w = KomSMS::ZbudujRozmowe(d.odebrane, d.wyslane, klucz,
                                                                odebrany, wyslany, d.ksiazka);
                KomSMS::TDrzewoSMS drzewo;
                KomSMS::DodajNoweDoDrzewa(drzewo, w, kTeraz, false);
                wezly = drzewo.wezly.size();
                wiadomosci = 0;
                for (const TWezelSMS &wezel : drzewo.wezly)
                    wiadomosci += wezel.dzieci.size();
                linie = w.rozmowa.size();
                benchmark::DoNotOptimize(drzewo);
            },
            [&] {
                double suma = 0;
                qsizetype dlugosc = 0;
                for (const TOBXML_SMS *t : {&d.odebrane, &d.wyslane})
                    for (const auto &r : t->Rekordy) {
                        suma += r->DT;
                        // the number's characters, not only its length kept in the record
                        for (QChar c : r->NR)
                            dlugosc += c.unicode();
                    }
                benchmark::DoNotOptimize(suma);
                benchmark::DoNotOptimize(dlugosc);
            });
    state.counters["nodes"] = double(wezly);
    state.counters["conversation"] = double(linie);
    state.counters["tree_messages"] = double(wiadomosci);
}
BENCHMARK(BM_SmsPanel_ConversationAndTreeOnShowing)->Unit(benchmark::kMillisecond);

} // namespace
