// The summary of a stretch: the engine asked over the right stretches with the options passed
// through, the end of the minute, the invoices counted over the given times.
#include "events/EV_Odczyt.h"
#include "reporting/operation/EV_ROgol_Przedzial.h"

#include <gtest/gtest.h>

using namespace EV_ROgol_Przedzial;

namespace {

// A whole day number, so the fraction that at() adds is the time of day.
constexpr double kDay = 46000;

// Seconds are a double because the cases lie fractions of a second apart: at(12, 30, 59.05) is
// 46000 + 45059.05 / 86400.
TDateTime at(int h, int m, double s)
{
    return kDay + ((h * 60 + m) * 60 + s) / 86400.0;
}

// Records the calls and answers with the events of the reader that fall into the stretch.
struct FakeEngine : SilnikPodsumowan
{
    // The times start at -1, which no stretch here uses, so a call that did not come can be told
    // from one with real times.
    TDateTime od = -1, do_ = -1, grupyOd = -1, grupyDo = -1;
    TOpcjeSilnika opcje;
    int inside = 0;
    void PodsumowanieOkresu(const TOEV_Odczyt &reader, TDateTime f, TDateTime t,
                            const TOpcjeSilnika &o, TRekEV_PodsumowanieOgolne &s) override
    {
        od = f;
        do_ = t;
        opcje = o;
        inside = 0;
        for (const TRekZdarzenie &r : reader.Zdarzenia) {
            if (r.Czas() >= f && r.Czas() <= t) {
                // The first event inside sets the start and each one inside moves the end, so the
                // reader's events have to be in time order.
                if (!inside++)
                    s.UstawPoczatek(r.Czas());
                s.UstawKoniec(r.Czas());
            }
        }
    }
    void PodsumowaniaWgGrup(const TOEV_Odczyt &, ListaPodsumowan &lista, const TOpcjeSilnika &,
                            TDateTime f, TDateTime t) override
    {
        grupyOd = f;
        grupyDo = t;
        lista.clear();
        lista.push_back(std::make_unique<TRekEV_PodsumowanieOgolne>());
        lista.push_back(std::make_unique<TRekEV_PodsumowanieOgolne>());
    }
};

} // namespace

TEST(OperationStretch, EndOfTheMinute)
{
    // The tolerance of 1e-9 day is about 0.09 ms, far finer than the 40 ms between 59.05 and
    // 59.090.
    EXPECT_NEAR(KoniecMinuty(at(12, 30, 0)), at(12, 30, 59.090), 1e-9);
    EXPECT_NEAR(KoniecMinuty(at(12, 30, 42.7)), at(12, 30, 59.090), 1e-9);
    EXPECT_LT(at(12, 30, 59.05), KoniecMinuty(at(12, 30, 0)));
    EXPECT_GT(at(12, 30, 59.5), KoniecMinuty(at(12, 30, 0)));
}

TEST(OperationStretch, SelectionAndWholePeriod)
{
    TOEV_Odczyt reader;
    // One event at the full minute, one just before 59.090 and one just after it, so a shifted
    // minute end changes the count.
    for (double s : {0.0, 59.05, 59.5}) {
        TRekZdarzenie r;
        r.UstawCzas(at(12, 30, s));
        reader.Zdarzenia.push_back(r);
    }
    TRekOpcjeROgol opcje;
    opcje.ustawPrzelacznik(TRekOpcjeROgol::NieUwzgledniajSkokowLKM, true);
    opcje.ustawLiczbe(TRekOpcjeROgol::ZrodloLKM, 3);
    // Each invoice is a time, whole litres and hundredths: 40 and 50 make 40.5. The third, at
    // 12:30:30, lies inside the closing minute but after the given end of 12:30:00, so it must not
    // be counted.
    const std::vector<TFakturaPaliwa> faktury
            = {{at(12, 0, 0), 40, 50}, {at(12, 30, 0), 10, 25}, {at(12, 30, 30), 5, 0}};
    TParametryPrzedzialu p;
    p.Opcje = &opcje;
    p.TP1 = 15;
    p.Faktury = &faktury;
    p.OkresOd = at(6, 0, 0);
    p.OkresDo = at(18, 0, 0);

    FakeEngine engine;
    TRekEV_PodsumowanieOgolne s;
    ListaPodsumowan lista;
    // a selection from 12:00 to 12:30: the events up to 12:30:59.090
    TWynikPrzedzialu w
            = PodsumujPrzedzial(engine, reader, s, lista, at(12, 30, 0), at(12, 0, 0), p);
    EXPECT_EQ(engine.inside, 2) << "12:30:59.05 inside, 12:30:59.5 outside";
    // The end reported is the last event found, 12:30:59.05, not the limit of 12:30:59.090 the
    // engine was asked with.
    EXPECT_DOUBLE_EQ(w.Koniec, at(12, 30, 59.05));
    EXPECT_EQ(engine.opcje.ZrodloLicznika, 3);
    EXPECT_TRUE(engine.opcje.NieUwzgledniajSkokowLKM) << "passed through unchanged";
    EXPECT_FALSE(engine.opcje.NieUwzgledniajSkokowLPal);
    EXPECT_EQ(engine.opcje.TP1, 15);
    EXPECT_EQ(s.Serwer148(), 2);
    EXPECT_DOUBLE_EQ(s.Serwer96(), 40.5 + 10.25);
    EXPECT_EQ(w.WierszeOkresow, 4);
    EXPECT_DOUBLE_EQ(engine.grupyDo, at(12, 30, 0)) << "the per-period list takes the given end";

    // after a run: the summary over the controls' period, the rest over the given times
    p.CalyOkres = true;
    w = PodsumujPrzedzial(engine, reader, s, lista, at(12, 30, 0), at(12, 0, 0), p);
    EXPECT_DOUBLE_EQ(engine.od, at(6, 0, 0));
    EXPECT_NEAR(engine.do_, at(18, 0, 59.090), 1e-9);
    // The period from 6:00 to 18:00:59.090 takes in the event at 12:30:59.5 that the selection
    // left out.
    EXPECT_EQ(engine.inside, 3);
    EXPECT_DOUBLE_EQ(engine.grupyOd, at(12, 0, 0));
    EXPECT_EQ(s.Serwer148(), 2);

    // no invoices
    p.Faktury = nullptr;
    PodsumujPrzedzial(engine, reader, s, lista, at(12, 30, 0), at(12, 0, 0), p);
    // The same record still holds 2 invoices and 50.75 litres from the run before, so a null list
    // has to reset both fields.
    EXPECT_EQ(s.Serwer148(), 0);
    EXPECT_EQ(s.Serwer96(), 0.0);
}

TEST(OperationStretch, DefinedEventNamesGoBackIntoTheSummary)
{
    TRekEV_PodsumowanieOgolne s;
    // Codes are numbered from 1 in the summary and from 0 in the list: number 2 here is kody[1]
    // below.
    s.UstawKodZdarzenia(2, 5);
    auto kody = KodyZdarzen(s);
    ASSERT_EQ(kody.size(), 32u);
    EXPECT_EQ(kody[1].Kod, 5);
    kody[1].Nazwa = QStringLiteral("Otwarcie drzwi");
    ZapiszNazwyKodow(s, kody);
    EXPECT_EQ(s.NazwaKodu(2), QByteArray("Otwarcie drzwi"));
}
