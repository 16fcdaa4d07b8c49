// The vehicle base built from vehicle descriptors: the lookups, the categories, the captions of
// multi-part values, the counters and the join with this workstation's tables.
#include "core/Cp1250.h"
#include "core/Oglowny.h"
#include "server/WarstwaBaz.h"
#include "support/TestSupport.h"
#include "tables/BXML_OpisyPoj.h"
#include "tables/BXML_Pojazdy.h"
#include "tables/TabeleWspolne.h"

#include <gtest/gtest.h>

#include <QDir>

using velmo::test::TempProgramFolder;

namespace {

// Kod, IKHI and IKLO are fixed here, and the tests below compare against these values (1234, 7 and
// 8), so changing them changes those expectations.
TRekPojazdSerwera descriptor(std::int32_t id, std::int32_t sn, QByteArray plate = {},
                             std::array<QByteArray, 4> categories = {})
{
    TRekPojazdSerwera d;
    d.ID = id;
    d.SN = sn;
    d.Nazwa = "Pojazd " + QByteArray::number(id);
    d.Rejestracja = plate;
    d.Kategorie = categories;
    d.Kod = "1234";
    d.IKHI = 7;
    d.IKLO = 8;
    return d;
}

class VehicleBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.KatalogBaz = dir.path() + QStringLiteral("BazyXML/T/");
        QDir().mkpath(g.KatalogBaz);
    }
    // Members are destroyed in reverse order, so the folder outlives both the globals and the base
    // that use it.
    TempProgramFolder dir;
    Toglowny g;
    TOWarstwaBaz baza;
};

} // namespace

TEST_F(VehicleBase, LookupsByIdSerialNumberAndRegistration)
{
    // The ids cover a duplicate (5), one far above the slot table (25000) and a negative one. The
    // last argument says whether the list comes from the saved copy.
    baza.ZbudujBaze({descriptor(5, 1005, "WX 12345"), descriptor(25000, 1250, "KR 7A"),
                     descriptor(5, 2005, "PO 999"), descriptor(-3, 3003, "GD 1")},
                    {}, false);
    // A vehicle whose id is repeated is kept and counted, although the lookup by id no longer
    // reaches the first of the two.
    ASSERT_EQ(baza.LiczbaPojazdow(), 4);
    // the slot table holds the later of two vehicles of one id; ids outside it are found too
    ASSERT_NE(baza.PojazdWgId(5), nullptr);
    EXPECT_EQ(baza.PojazdWgId(5)->SN, 2005);
    EXPECT_EQ(baza.SNPojazdu(5), 2005);
    ASSERT_NE(baza.PojazdWgId(25000), nullptr);
    EXPECT_EQ(baza.PojazdWgId(25000)->SN, 1250);
    ASSERT_NE(baza.PojazdWgId(-3), nullptr);
    EXPECT_EQ(baza.PojazdWgId(6), nullptr);
    EXPECT_EQ(baza.PojazdWgId(20001), nullptr);
    // The number lookups answer 0 for an unknown vehicle, while the pointer lookups answer null.
    EXPECT_EQ(baza.SNPojazdu(77), 0);

    // The first vehicle with id 5 stays reachable by its serial number.
    EXPECT_EQ(baza.PojazdWgSN(1005)->Id, 5);
    EXPECT_TRUE(baza.CzyJestPojazdSN(3003));
    EXPECT_FALSE(baza.CzyJestPojazdSN(4));
    EXPECT_EQ(baza.IdPojazdu(1250), 25000);
    EXPECT_EQ(baza.IdPojazdu(4), 0);

    // blanks ignored, letters compared in upper case, a fragment is enough
    EXPECT_EQ(baza.PojazdWgRejestracji(QStringLiteral("wx12 3"))->SN, 1005);
    EXPECT_EQ(baza.PojazdWgRejestracji(QStringLiteral("kr7a"))->SN, 1250);
    // Empty text would be a fragment of every plate, so it must be turned away explicitly.
    EXPECT_EQ(baza.PojazdWgRejestracji(QString()), nullptr);
    EXPECT_EQ(baza.PojazdWgRejestracji(QStringLiteral("ZZ")), nullptr);

    TRekWBPojazd copy;
    ASSERT_TRUE(baza.KopiujPojazd(25000, copy));
    EXPECT_EQ(copy.Nazwa, "Pojazd 25000");
    EXPECT_EQ(copy.Kod, "1234");
    // The copying lookups report an unknown id through their result, so the output may be used
    // only after true.
    EXPECT_FALSE(baza.KopiujPojazd(6, copy));
    TOWarstwaBaz::TOpisPojazdu opis;
    ASSERT_TRUE(baza.KopiujOpisPojazdu(5, opis));
    EXPECT_EQ(opis.Rejestracja, "PO 999");
    EXPECT_FALSE(baza.KopiujOpisPojazdu(6, opis));
}

TEST_F(VehicleBase, CategoriesAreSharedWithinAGroupRegardlessOfCase)
{
    // Category names are given as CP1250 bytes, so the match of ł with Ł is tested in that
    // encoding and not in UTF-8.
    auto cp = [](const char *utf8) { return velmo::toCp1250(QString::fromUtf8(utf8)); };
    // Four distinct pairs of group and name come out: Chłodnie in group 1, Kraków and Chłodnie in
    // group 2, Serwis in group 4.
    baza.ZbudujBaze({descriptor(1, 11, {}, {cp("Chłodnie"), cp("Kraków"), "", ""}),
                     descriptor(2, 12, {}, {cp("CHŁODNIE"), cp("Chłodnie"), "", "Serwis"})},
                    {}, false);
    const TRekWBPojazd *a = baza.PojazdWgId(1), *b = baza.PojazdWgId(2);
    EXPECT_EQ(a->Kategorie[0], b->Kategorie[0]);
    EXPECT_NE(b->Kategorie[1], b->Kategorie[0]); // the same name in group 2 is another category
    // An empty name creates no category; the vehicle holds -1 for that group.
    EXPECT_EQ(a->Kategorie[2], -1);
    EXPECT_EQ(baza.Kategorie().size(), 4u);
    EXPECT_EQ(baza.NazwaKategorii(b->Kategorie[3]), QStringLiteral("Serwis"));

    // Argument 0 asks for the categories of all groups, while 1 and up select a single group.
    TListaKategorii all = baza.ListaKategorii(0);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0]->Liczba(QStringLiteral("ks_id")), 0);
    // The spelling met first is kept, so the later CHŁODNIE does not replace it.
    EXPECT_EQ(all[0]->Tekst(QStringLiteral("KS_NAZWA")), QStringLiteral("Chłodnie"));
    TListaKategorii second = baza.ListaKategorii(2);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[1]->Liczba(QStringLiteral("KS_COL")), 2);
    EXPECT_EQ(second[1]->Pole(QStringLiteral("brak")), nullptr);
}

TEST_F(VehicleBase, MultiPartValuesGetTheirLabels)
{
    // This local g hides the fixture's member of the same name for the rest of the test.
    TRekGrupaKart g;
    g.KEID = 40;
    g.Etykiety = {{1, 0, "Waga:", {}}, {2, 0, "Sztuk:", {}}};
    baza.ZbudujBaze({}, {g}, false);
    // Parts are split at the bar and paired with the labels in order. For 12||3 the parts are 12,
    // an empty one and 3, so the second label stands alone and 3 follows without one. A value with
    // no bar is left without a label.
    const struct
    {
        QByteArray value, caption;
    } cases[] = {
            {"12|3", "Waga:12 Sztuk:3"},
            {"12|3|", "Waga:12 Sztuk:3"},
            {"12||3", "Waga:12 Sztuk: 3"}, // an empty part keeps its label; a third has none
            {"12", "12"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(baza.RozwinWartosciZEtykietami(40, c.value), c.caption) << c.value.constData();
    // Without a group of that number the value comes back unchanged, bars included.
    EXPECT_EQ(baza.RozwinWartosciZEtykietami(41, "1|2"), "1|2");
    EXPECT_EQ(baza.EtykietaGrupy(*baza.GrupaKart(40), 5), QByteArray());
}

TEST_F(VehicleBase, CountersAreScaledAndRaised)
{
    TRekPojazdSerwera d = descriptor(1, 11);
    // The scale sits in the upper 16 bits as a percentage, and KKM is added after scaling: 1000 *
    // 50 / 100 + 100 = 600.
    d.KSY10 = 50 << 16;
    d.KKM = 100;
    // With the scale left at zero the counter is taken as it is, so 1000 stays 1000 instead of
    // becoming 0.
    TRekPojazdSerwera plain = descriptor(2, 12);
    baza.ZbudujBaze({d, plain}, {}, false);
    // The third record belongs to serial number 99, which is not in the base, and must be passed
    // over.
    std::vector<TRekLicznikiPojazdu> records(3);
    for (auto &[sn, r] : {std::pair{11, &records[0]}, std::pair{12, &records[1]},
                          std::pair{99, &records[2]}}) {
        // The serial number is at byte 0; the counters checked below as 0, 1 and 2 are read from
        // bytes 4, 16 and 32.
        r->zapisz<std::int32_t>(0, sn);
        r->zapisz<std::int32_t>(4, 1000);
        r->zapisz<std::int32_t>(16, 3);
        r->zapisz<std::int32_t>(32, -7);
    }
    int calls = 0;
    // The callback captures locals by reference, so calls and records must live as long as the
    // base may fetch. From the second call on it reports a failure even though it has filled the
    // output.
    baza.UstawPobieranieLicznikow([&](std::vector<TRekLicznikiPojazdu> &out) {
        ++calls;
        out = records;
        return calls == 1 ? WynikRAW::OK : WynikRAW::Wyjatek;
    });
    baza.OdswiezLiczniki();
    EXPECT_GT(baza.CzasLicznikow, 0);
    const TRekWBPojazd *a = baza.PojazdWgId(1);
    EXPECT_EQ(a->Licznik(0), 600);
    // The raw 3 is halved to 1.5, rounded to 2 and then raised by 100; rounding comes before the
    // addition.
    EXPECT_EQ(a->Licznik(1), 102); // 1.5 rounds to the even 2
    EXPECT_EQ(a->Licznik(2), 96);  // -3.5 rounds to -4
    EXPECT_EQ(baza.PojazdWgId(2)->Licznik(0), 1000);
    // a failed fetch leaves the counters and still stamps the time
    baza.CzasLicznikow = 0;
    baza.OdswiezLiczniki();
    EXPECT_EQ(baza.PojazdWgId(1)->Licznik(0), 600);
    EXPECT_GT(baza.CzasLicznikow, 0);
}

TEST_F(VehicleBase, LocalSettingsAndDescriptionsAreJoined)
{
    {
        // The settings object lives only in this block, so the values expected below must come
        // from what Zapisz stored.
        TOBXML_Pojazdy settings;
        auto r = std::make_unique<TRekPojazdy>();
        r->SN = 11;
        r->IK = 70;
        r->IKL = 80;
        r->ALW = 5;
        r->ZP = {1, 2, 3, 4};
        r->TK1 = QStringLiteral("600100200");
        settings.Rekordy.push_back(std::move(r));
        ASSERT_TRUE(settings.Zapisz());
    }
    auto descriptions = std::make_shared<TOBXML_OpisyPoj>();
    auto o = descriptions->NowyRekord();
    o->SN = 12;
    o->I_IT = 4242;
    descriptions->Rekordy.push_back(std::move(o));
    descriptions->Sortuj();
    // The descriptions are not passed to ZbudujBaze; it finds them through this global pointer,
    // which is why it is set first and cleared at the end.
    glowny::TabelaOpisowPojazdow = descriptions;

    for (bool fromCopy : {false, true}) {
        baza.ZbudujBaze({descriptor(1, 11), descriptor(2, 12)}, {}, fromCopy);
        const TRekWBPojazd *a = baza.PojazdWgSN(11), *b = baza.PojazdWgSN(12);
        EXPECT_EQ(a->BityAlarmowWejsc, 5);
        EXPECT_EQ(a->PozycjeInformacji, (std::array<std::uint8_t, 4>{1, 2, 3, 4}));
        EXPECT_EQ(a->TelefonKierowcy, QStringLiteral("600100200"));
        // the icons of the local settings count only for a list from the saved copy
        EXPECT_EQ(a->IKHI, fromCopy ? 70 : 7);
        EXPECT_EQ(a->IKLO, fromCopy ? 80 : 8);
        // Serial number 11 has local settings but no description and 12 the reverse, so each shows
        // the zero default for the table that lacks it.
        EXPECT_EQ(a->Identyfikator, 0);
        EXPECT_EQ(b->Identyfikator, 4242);
        EXPECT_EQ(b->BityAlarmowWejsc, 0);
        // Without local settings the icon of the descriptor stays, even for a list from the saved
        // copy.
        EXPECT_EQ(b->IKHI, 7);
    }
    glowny::TabelaOpisowPojazdow.reset();
}

TEST(VehicleBaseReasons, EveryFailureStatusHasItsText)
{
    // Two statuses may share a text, as 201 and 251 do, and one without a reason, such as 212,
    // gives an empty string.
    const struct
    {
        int status;
        const char *reason;
    } cases[] = {{201, "Brak autoryzacji XML"},
                 {205, "Nie można pobrać danych autoryzacji klienta"},
                 {251, "Brak autoryzacji XML"},
                 {253, "Nie można skontaktować się z serwerem"},
                 {255, "Błąd wewnętrzny"},
                 {212, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(WarstwaBaz::PowodNiepowodzenia(c.status), QString::fromUtf8(c.reason));
}
