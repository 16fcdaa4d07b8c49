// "Generuj faktury" of the fuel dispenser report: the invoice's fields from tenths and the price,
// the pairing by name (blanks and the case of a-z ignored, the note as the second chance), no
// second invoice for the same vehicle and second or the same key, the row colours, the message,
// the table saved only when something was added, and the fuel estimates forgotten.
#include "costs/FakturyZDystrybutora.h"

#include "core/RoboczeDaty.h"
#include "tables/BXML_FakturyTank.h"

#include "support/TestSupport.h"

#include <QDateTime>
#include <QFileInfo>

#include <set>

#include <gtest/gtest.h>

using namespace RaportDystrybutorow;

namespace {

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

// A time is a day number whose fraction is the part of the day, so .5 is noon. Tests add whole
// numbers to move by days and multiples of kFzdSek to move by seconds.
constexpr double kFzdDzien = 46143.5; // 2026-05-01 12:00
constexpr double kFzdSek = 1.0 / 86400;

// The amount is in tenths, so 15 stands for 1.5. Kolor is left as the record's own default, which
// lets a test tell a row that was never coloured from one that was. Texts go through UTF-8 because
// some names carry Polish letters.
TRekEkran fzdTank(double czas, std::int32_t ilosc, const char *pojazd, const char *uwaga = "",
                  const char *kierowca = "Jan Kowalski")
{
    TRekEkran r;
    r.Rodzaj = kTankowanie;
    r.Czas = czas;
    r.Ilosc = ilosc;
    r.Pojazd = QString::fromUtf8(pojazd);
    r.Uwaga = QString::fromUtf8(uwaga);
    r.Kierowca = QString::fromUtf8(kierowca);
    return r;
}

// Members are destroyed in reverse order, so the temporary folder is set up before the generator
// and outlives it. The callback set in the constructor holds this object's address, so an FzdRun
// must not be copied or moved.
struct FzdRun
{
    TempProgramFolder dir;
    ScopedScriptedUi ui;
    TFakturyZDystrybutora gen;
    std::vector<std::int32_t> wyzerowane;

    FzdRun()
    {
        // The second number of an entry is the one that reaches SN and the fuel callback: 101, not
        // 1. The names differ in blanks and case from those the tests give to the fuelings, so a
        // plain comparison would not pair them.
        gen.Baza = {{1, 101, QStringLiteral("wx1234"), 0, 0, 0},
                    {2, 102, QStringLiteral("WPI 5555"), 0, 0, 0},
                    {3, 103, QStringLiteral("Łódź 1"), 0, 0, 0}};
        // The price is in hundredths for one whole unit: 15 tenths at 587 give 1.5 * 587 = 880.5,
        // stored as 880.
        gen.Cena = 587;
        // Records each vehicle whose estimate is dropped, in call order, so tests can check both
        // which vehicles were reported and how often.
        gen.ZerujPaliwo = [this](std::int32_t sn) { wyzerowane.push_back(sn); };
        gen.CzasZmiany = [] { return kFzdDzien + 100; };
    }
    // The generator gets pointers to the caller's rows, so the colours it sets show up in the
    // vector the test passed in. That vector must not grow during the call, or the pointers would
    // dangle.
    TWynikFaktur uruchom(std::vector<TRekEkran> &wiersze)
    {
        std::vector<TRekEkran *> w;
        for (TRekEkran &r : wiersze)
            w.push_back(&r);
        return gen.Button2Click(w);
    }
    // Loads a new table from disk, so a test sees what was saved and not what the generator holds
    // in memory. Records are copied out because the table dies on return.
    static std::vector<TRekBXML_FakTank> faktury()
    {
        TOBXML_FakTank t;
        t.Wczytaj();
        std::vector<TRekBXML_FakTank> w;
        for (int i = 0; i < t.LiczbaRekordow(); ++i)
            w.push_back(*t.Rekord(i));
        return w;
    }
};

} // namespace

TEST(FakturyZDystrybutora, AnInvoiceFromTenthsAndThePrice)
{
    FzdRun r;
    std::vector<TRekEkran> w{fzdTank(kFzdDzien, 15, "WX 1234", "", "Anna Nowak")};
    const TWynikFaktur wynik = r.uruchom(w);
    EXPECT_EQ(wynik.Utworzono, 1);
    EXPECT_EQ(wynik.Komunikat, QStringLiteral("Utworzono 1 faktur"));
    EXPECT_EQ(r.ui->messages(), QStringList{QStringLiteral("Utworzono 1 faktur")});
    EXPECT_EQ(w[0].Kolor, velmo::kolorRGB(221, 255, 246));
    EXPECT_EQ(r.wyzerowane, std::vector<std::int32_t>{101});

    const auto f = FzdRun::faktury();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].SN, 101);
    EXPECT_EQ(f[0].DATA, kFzdDzien);
    EXPECT_EQ(f[0].NAZWA, QStringLiteral("101;2026-05-01 12:00:00"));
    // 15 tenths split into 1 whole and 50 hundredths; the remaining 5 tenths are scaled by ten.
    EXPECT_EQ(f[0].I_L, 1);
    EXPECT_EQ(f[0].I_LS, 50);
    EXPECT_EQ(f[0].I_KST, 880);
    EXPECT_EQ(f[0].S_INF, QStringLiteral("Anna Nowak"));
    EXPECT_EQ(f[0].XID, 0);
    EXPECT_EQ(f[0].S_PAL, QStringLiteral("ON"));
    EXPECT_EQ(f[0].S_WAL, QStringLiteral("PLN"));
    EXPECT_EQ(f[0].I_TKP, 0);
    EXPECT_EQ(f[0].I_LPL, 0);
    EXPECT_EQ(f[0].I_PPL, 0);
}

TEST(FakturyZDystrybutora, PairingByNameAndByTheNote)
{
    FzdRun r;
    const struct
    {
        const char *opis;
        const char *pojazd;
        const char *uwaga;
        std::int32_t sn; // -1 unpaired and yellow, 0 neither counted nor coloured
    } przypadki[] = {
            {"blanks and the case of a-z ignored", "WX 1234", "", 101},
            {"the vehicle text empty: the note", "", "WX1234", 101},
            {"an unknown vehicle text: the note", "XYZ 9", "wpi5555", 102},
            {"an unknown text and a note naming nothing", "XYZ 9", "po myjni", -1},
            {"no text and a note naming nothing", "", "po myjni", 0},
            {"no text and no note", "", "", 0},
            {"a Polish letter of another case", "łódź 1", "", -1},
            {"Polish letters of the same case", "Łódź 1", "", 103},
    };
    std::vector<TRekEkran> w;
    // Rows lie a day apart, since two of them pair with 101 and at one time the second would be
    // refused as a duplicate.
    for (std::size_t i = 0; i < std::size(przypadki); ++i)
        w.push_back(fzdTank(kFzdDzien + double(i), 100, przypadki[i].pojazd, przypadki[i].uwaga));
    // The delivery names a known vehicle on purpose: its kind alone must keep it from getting an
    // invoice or a new colour.
    TRekEkran dostawa = fzdTank(kFzdDzien + 50, 5000, "WX 1234");
    dostawa.Rodzaj = kDostawa;
    dostawa.Kolor = kKolorDostawy;
    w.push_back(dostawa);

    const TWynikFaktur wynik = r.uruchom(w);
    // Rows 0, 1, 2 and 7 pair. Of the rest, those with a vehicle text are listed as unpaired,
    // while a row without one is passed over even when its note names nothing.
    EXPECT_EQ(wynik.Utworzono, 4);
    EXPECT_EQ(wynik.Niesparowane, (QStringList{QStringLiteral("XYZ 9"), QStringLiteral("łódź 1")}));
    EXPECT_EQ(wynik.Komunikat, QStringLiteral("Utworzono 4 faktur\rNie sparowano 2 rekordów. "
                                              "Zaznaczono je na żółto."));
    for (std::size_t i = 0; i < std::size(przypadki); ++i) {
        const auto &p = przypadki[i];
        const velmo::TColor kolor = p.sn > 0  ? kKolorZFaktura
                                    : p.sn < 0 ? kKolorNiesparowany
                                               : kKolorTankowania;
        EXPECT_EQ(w[i].Kolor, kolor) << p.opis;
    }
    EXPECT_EQ(w.back().Kolor, kKolorDostawy);
    // A multiset keeps the two invoices of 101 apart and makes the check independent of the order
    // in the table.
    std::multiset<std::int32_t> sny;
    for (const auto &f : FzdRun::faktury())
        sny.insert(f.SN);
    EXPECT_EQ(sny, (std::multiset<std::int32_t>{101, 101, 102, 103})) << "one per paired fueling";
    // Vehicle 101 received two invoices, yet its estimate is dropped once.
    EXPECT_EQ(r.wyzerowane, (std::vector<std::int32_t>{101, 102, 103}));
}

TEST(FakturyZDystrybutora, NoSecondInvoiceForTheSameSecondOrKey)
{
    FzdRun r;
    // The second row is 0.2 s after the first, so it falls in the same second and is refused
    // despite its other amount. The third, a minute later, gets its own invoice.
    std::vector<TRekEkran> w{fzdTank(kFzdDzien, 100, "WX 1234"),
                             fzdTank(kFzdDzien + 0.2 * kFzdSek, 200, "wx 1234"),
                             fzdTank(kFzdDzien + 60 * kFzdSek, 300, "WX1234")};
    EXPECT_EQ(r.uruchom(w).Utworzono, 2);
    EXPECT_EQ(w[1].Kolor, kKolorTankowania); // no invoice, yet paired: not yellow
    ASSERT_EQ(FzdRun::faktury().size(), 2u);

    // a second run adds nothing and leaves the file alone
    const QString plik = [] {
        TOBXML_FakTank t;
        return QFileInfo::exists(t.PlikBin()) ? t.PlikBin() : t.PlikXML;
    }();
    ASSERT_TRUE(QFileInfo::exists(plik));
    const QDateTime zmiana = QFileInfo(plik).lastModified();
    // The first run filled this list; without clearing it, the check below could not show that the
    // second run reported no vehicle.
    r.wyzerowane.clear();
    const TWynikFaktur drugi = r.uruchom(w);
    EXPECT_EQ(drugi.Utworzono, 0);
    EXPECT_EQ(drugi.Komunikat, QStringLiteral("Utworzono 0 faktur"));
    EXPECT_EQ(QFileInfo(plik).lastModified(), zmiana);
    EXPECT_TRUE(r.wyzerowane.empty());
    ASSERT_EQ(FzdRun::faktury().size(), 2u);

    // an invoice already holding the key (another time, the same name ignoring case) blocks it
    {
        TOBXML_FakTank t;
        t.Wczytaj();
        auto f = t.NowyRekord();
        f->SN = 102;
        // The time is three days off while the name is built for kFzdDzien, so only the key can
        // block the invoice tried below, not the time.
        f->DATA = kFzdDzien + 3;
        f->NAZWA = TOBXML_FakTank::NazwaFaktury(102, kFzdDzien);
        t.Dodaj(std::move(f));
        t.Sortuj();
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_FakTank t;
    t.Wczytaj();
    EXPECT_FALSE(r.gen.UtworzFakture(t, 102, 50, kFzdDzien, QStringLiteral("X")));
    EXPECT_TRUE(r.gen.UtworzFakture(t, 102, 50, kFzdDzien + 1, QStringLiteral("X")));
    // The call before added its invoice to the table in memory, and that is enough to refuse the
    // same one again without a save.
    EXPECT_FALSE(r.gen.UtworzFakture(t, 102, 50, kFzdDzien + 1, QStringLiteral("X")));
}

TEST(FakturyZDystrybutora, NothingAddedWritesNoTable)
{
    FzdRun r;
    std::vector<TRekEkran> w{fzdTank(kFzdDzien, 100, "nieznany")};
    const TWynikFaktur wynik = r.uruchom(w);
    EXPECT_EQ(wynik.Utworzono, 0);
    EXPECT_EQ(wynik.Komunikat, QStringLiteral("Utworzono 0 faktur\rNie sparowano 1 rekordów. "
                                              "Zaznaczono je na żółto."));
    // The table is not loaded here; it just supplies the paths. Neither the binary nor the XML
    // form may exist, so not even an empty table was written.
    TOBXML_FakTank t;
    EXPECT_FALSE(QFileInfo::exists(t.PlikBin()));
    EXPECT_FALSE(QFileInfo::exists(t.PlikXML));
}
