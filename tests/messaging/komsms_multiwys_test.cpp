// The group send's recipient list and its run: one recipient per normalised number from the
// driver list and the vehicle picker, drivers and vehicles without a telephone left out, the
// picker's marks, a removed range, and the ticks that feed the panel one by one.
#include "messaging/KomSMS_MultiWys.h"
#include "shell/WyborPojazdow2.h"
#include "shell/WyborZListy.h"
#include "support/TestSupport.h"
#include "tables/BXML_Kierowcy.h"
#include "tables/BXML_Pojazdy.h"

#include <gtest/gtest.h>

namespace {

class SmsGrupa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto kierowca = [&](std::int32_t id, const char *nazwa, const char *tel) {
            auto k = kierowcy.NowyRekord();
            k->I_ID = id;
            k->S_NZ = QString::fromUtf8(nazwa);
            k->S_T1 = QString::fromUtf8(tel);
            kierowcy.Dodaj(std::move(k));
        };
        kierowca(5, "Jan Kowalski", "601 234 567");
        kierowca(6, "Anna Nowak", "+48 602 345 678");
        kierowca(7, "Piotr Bez Telefonu", "");
        // as the window has it: the file read back, with its index
        ASSERT_TRUE(kierowcy.Zapisz());
        ASSERT_TRUE(kierowcy.WczytajINapraw());
        auto pojazd = [&](std::int32_t sn, const char *nazwa, const char *tel) {
            auto p = std::make_unique<TRekPojazdy>();
            p->SN = sn;
            p->NAZWA = QString::fromUtf8(nazwa);
            p->TK1 = QString::fromUtf8(tel);
            pojazdy.Dodaj(std::move(p));
        };
        pojazd(1001, "WZ 4521K", "48601234567"); // Jan's number
        pojazd(1002, "WX 1111A", "603 456 789");
        pojazd(1003, "WX 2222B", "");
    }
    // the driver list with the given ids marked
    velmo::MultiChoiceList lista(const std::vector<std::int32_t> &wybrane)
    {
        velmo::MultiChoiceList l;
        for (const auto &k : kierowcy.Rekordy)
            l.DodajPozycje(k->S_NZ, QString::number(k->I_ID),
                           std::find(wybrane.begin(), wybrane.end(), k->I_ID) != wybrane.end());
        return l;
    }
    QStringList numery() const
    {
        QStringList out;
        for (const auto &o : d.Odbiorcy)
            out << o->Numer;
        return out;
    }

    velmo::test::TempProgramFolder dir;
    TOBXML_Kierowcy kierowcy;
    TOBXML_Pojazdy pojazdy;
    TKomSMS_MultiWysDane d;
    // vehicle id = SN - 1000
    std::function<std::int32_t(std::int32_t)> sn = [](std::int32_t id) {
        return id + 1000;
    };
};

} // namespace

TEST_F(SmsGrupa, RecipientsAreUniqueByNormalisedNumberAndNeedATelephone)
{
    struct Case
    {
        const char *what;
        std::vector<std::int32_t> kierowcy;
        std::vector<std::int32_t> pojazdy;
        QStringList numery;
    };
    const std::vector<Case> cases = {
            {"a driver without a telephone is skipped", {5, 7}, {}, {"48601234567"}},
            {"a driver and a vehicle with one number give one recipient",
             {5},
             {1},
             {"48601234567"}},
            {"a number typed with blanks and +48", {6}, {}, {"48602345678"}},
            {"a vehicle without a telephone or a record is skipped",
             {},
             {3, 2, 99},
             {"48603456789"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        d.Odbiorcy.clear();
        d.DodajKierowcow(lista(c.kierowcy), kierowcy);
        d.DodajPojazdy(c.pojazdy, sn, pojazdy);
        EXPECT_EQ(numery(), c.numery);
    }
    // the same driver picked twice: the second pick adds nothing
    d.Odbiorcy.clear();
    d.DodajKierowcow(lista({5}), kierowcy);
    d.DodajKierowcow(lista({5}), kierowcy);
    ASSERT_EQ(d.Odbiorcy.size(), 1u);
    EXPECT_EQ(d.Odbiorcy[0]->IdKierowcy, 5);
    EXPECT_EQ(d.Odbiorcy[0]->Nazwa, QStringLiteral("Jan Kowalski"));
    EXPECT_FALSE(d.Odbiorcy[0]->Wyslano);
}

TEST_F(SmsGrupa, ThePickerOpensWithTheListedVehiclesMarked)
{
    d.DodajKierowcow(lista({6}), kierowcy);
    d.DodajPojazdy({2}, sn, pojazdy);
    EXPECT_EQ(d.IdPojazdow(), (std::vector<std::int32_t>{2}));
    velmo::VehiclePicker picker;
    std::vector<velmo::TRekWybranyPojazd> marked;
    velmo::wybierzWielePojazdow(picker, d.IdPojazdow(), [&] {
        marked = picker.Wybrane;
        picker.Wynik = 0; // cancelled
    });
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0].IdPojazdu, 2);
}

TEST_F(SmsGrupa, RemovingRowsTwoToFourRemovesExactlyThose)
{
    for (int i = 0; i < 6; ++i) {
        TRekOdbiorcaSMS r;
        r.Numer = QStringLiteral("6000000%1").arg(i);
        r.Nazwa = QString::number(i);
        ASSERT_TRUE(d.Dodaj(r));
    }
    // rows 2 to 4 of the grid, counted from 1: indexes 1..3, the selection made either way
    EXPECT_TRUE(d.UsunZakres(3, 1));
    QStringList names;
    for (const auto &o : d.Odbiorcy)
        names << o->Nazwa;
    EXPECT_EQ(names, (QStringList{"0", "4", "5"}));
    EXPECT_FALSE(d.UsunZakres(1, 3)) << "the last selected row is past the list";
    EXPECT_EQ(d.Odbiorcy.size(), 3u);
}

TEST_F(SmsGrupa, EachTickFeedsOneRecipientAndTheRunEndsPastTheLast)
{
    d.DodajKierowcow(lista({5, 6}), kierowcy);
    d.DodajPojazdy({2}, sn, pojazdy);
    QStringList sent;
    const auto send = [&](const TRekOdbiorcaSMS &r, int row) {
        sent << QString::number(row) + QLatin1Char(':') + r.Numer;
        // a tick that comes while the send waits does nothing
        EXPECT_EQ(d.Krok([&](const TRekOdbiorcaSMS &, int) { sent << QStringLiteral("again"); }),
                  TKomSMS_MultiWysDane::TKrok::Pominiety);
    };
    d.Rozpocznij();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d.Krok(send), TKomSMS_MultiWysDane::TKrok::Wyslany);
    EXPECT_EQ(d.Krok(send), TKomSMS_MultiWysDane::TKrok::Koniec);
    // the driver list is alphabetical: Anna before Jan
    EXPECT_EQ(sent, (QStringList{"0:48602345678", "1:48601234567", "2:48603456789"}));
    for (const auto &o : d.Odbiorcy)
        EXPECT_TRUE(o->Wyslano);
    // pressed again: everyone once more, whatever their marks
    sent.clear();
    d.Rozpocznij();
    while (d.Krok(send) == TKomSMS_MultiWysDane::TKrok::Wyslany) {
    }
    EXPECT_EQ(sent.size(), 3);
    // an empty list ends at the first tick
    TKomSMS_MultiWysDane pusta;
    pusta.Rozpocznij();
    EXPECT_EQ(pusta.Krok(send), TKomSMS_MultiWysDane::TKrok::Koniec);
    EXPECT_FALSE(pusta.Zajety);
}
