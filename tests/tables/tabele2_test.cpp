// Corridors and toll roads, stay zones, special days, export options, vehicle notes, fuel
// invoices and daily-order routes: their records through the file, the geometry of corridors,
// lists the tags cannot number, and the litres of an invoice.
#include "core/Cp1250.h"
#include "platform/ProgramFolder.h"
#include "support/TestSupport.h"
#include "tables/BXML_DniSpecjalne.h"
#include "tables/BXML_FakturyTank.h"
#include "tables/BXML_Korytarze.h"
#include "tables/BXML_NotkiPoj.h"
#include "tables/BXML_OpcjeExpImp.h"
#include "tables/BXML_Strefy.h"
#include "tables/BXML_Zlec24_Trasy.h"
#include "tables/TablesTestSupport.h"
#include "tables/ZnanePojazdy.h"

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// Helpers that work for any table offering RekordDoTekstu and TekstDoRekordu, so each test can
// check a record's text without writing a file.
class Tables2 : public velmo::test::TableFolderTest
{
protected:
    template<class Table>
    static QList<QByteArray> lines(const Table &t, const auto &r)
    {
        QList<QByteArray> out;
        t.RekordDoTekstu(r, out);
        return out;
    }
    template<class Table>
    static auto roundTrip(const Table &t, const auto &r)
    {
        // Goes through the text lines only. The result is null when the table refuses the record,
        // so callers that are not sure of it check it first.
        return t.TekstDoRekordu(lines(t, r));
    }
};

// Builds a corridor from pairs of degrees, longitude first. Points are stored in millionths of a
// degree: 20.05 becomes 20050000.
TRekBXML_Korytarz corridor(std::initializer_list<std::pair<double, double>> lonLat)
{
    TRekBXML_Korytarz r;
    for (const auto &[lon, lat] : lonLat)
        r.Trasa.push_back(MicroPoint{std::int32_t(lon * 1e6), std::int32_t(lat * 1e6)});
    return r;
}

} // namespace

TEST_F(Tables2, CorridorKeepsItsListsDescriptionAndDefaults)
{
    TOBXML_Korytarze t;
    auto r = t.NowyRekord();
    EXPECT_EQ(r->I_KT, 16777215);
    EXPECT_EQ(r->I_KK, 255);
    EXPECT_EQ(r->I_ML, 200);
    EXPECT_EQ(r->SN, 1);
    r->XID = 17;
    r->NAZWA = QStringLiteral("Łódź – Kraków");
    r->S_OP = QStringLiteral("pierwsza\r\ndruga");
    // The three lists get different contents and lengths, so that a mix-up between their tags
    // would show after reading back.
    r->Trasa = {{19000000, 51000000}};
    r->PunktyPosrednie = {{19500000, 50500000}, {19600000, 50400000}};
    r->Odcinki = {0, 3};
    r->D_OO = 45000;
    const QList<QByteArray> text = lines(t, *r);
    // The opening tag is at index 0, followed by SN, DATA, XDATA and XID. value() gives an empty
    // entry for a short list, where an index would abort the test run.
    EXPECT_EQ(text.value(4), "\t<XID>17</XID>");
    EXPECT_TRUE(text.contains("\t<I_O0000>19000000</I_O0000>"));
    const auto back = t.TekstDoRekordu(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->NAZWA, r->NAZWA);
    EXPECT_EQ(back->S_OP, r->S_OP);
    EXPECT_EQ(back->Trasa.size(), 1u);
    EXPECT_EQ(back->PunktyPosrednie.size(), 2u);
    EXPECT_EQ(back->PunktyPosrednie[1].y, 50400000);
    EXPECT_EQ(back->Odcinki, r->Odcinki);
    EXPECT_EQ(back->D_OO, 45000);

    // a description longer than its field is cut
    r->S_OP = QString(300, u'x');
    EXPECT_EQ(roundTrip(t, *r)->S_OP.size(), 250);
    // gaps in the positions are filled with points at 0, 0
    const auto gap = t.TekstDoRekordu(QList<QByteArray>{"<KORYTARZ>", "\t<XID>5</XID>",
                                                        "\t<I_O0002>7</I_O0002>",
                                                        "\t<I_A0002>8</I_A0002>", "</KORYTARZ>"});
    // Only position 2 is in the text, so the list must grow to three points with the given one
    // last.
    ASSERT_NE(gap, nullptr);
    ASSERT_EQ(gap->Trasa.size(), 3u);
    EXPECT_EQ(gap->Trasa[0], (MicroPoint{0, 0}));
    EXPECT_EQ(gap->Trasa[2], (MicroPoint{7, 8}));
}

TEST_F(Tables2, ListsTheTagsCannotNumberAreRefused)
{
    TOBXML_Korytarze t;
    auto r = t.NowyRekord();
    r->XID = -1;
    r->NAZWA = QStringLiteral("długi");
    // Exactly the maximum is still allowed. Positions have four digits in the tags, 0000 to 9999,
    // so the next point pushed below is the first that has no tag.
    r->Trasa.assign(TOBXML_Korytarze::kMaksPozycji, MicroPoint{1, 1});
    EXPECT_FALSE(TOBXML_Korytarze::BladDlugosci(*r));
    r->Trasa.push_back(MicroPoint{2, 2});
    const auto error = TOBXML_Korytarze::BladDlugosci(*r);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QStringLiteral("10000"))) << error->toStdString();
    // The record is moved into the table here, so everything that needs r has to come before.
    t.Dodaj(std::move(r));
    EXPECT_FALSE(t.Zapisz());
    // The refusal must come before the file is created; a partly written table would be worse than
    // none.
    EXPECT_FALSE(QFile::exists(t.PlikBin()));
    EXPECT_EQ(t.WyslijNaSerwer(nullptr), 0) << "nothing is sent";

    TOBXML_Zlec24_Trasy routes;
    auto route = routes.NowyRekord();
    route->NAZWA = QStringLiteral("trasa");
    // For a route the list of sub-accounts is checked as well, again with one entry more than the
    // tags can number.
    route->Sublicencje.resize(TOBXML_Zlec24_Trasy::kMaksPozycji + 1);
    EXPECT_TRUE(TOBXML_Zlec24_Trasy::BladDlugosci(*route));
    routes.Dodaj(std::move(route));
    EXPECT_FALSE(routes.Zapisz());
}

TEST_F(Tables2, CorridorGeometry)
{
    // a straight route along the parallel 52°N from 20.0°E to 20.1°E
    TRekBXML_Korytarz r = corridor({{20.00, 52.0}, {20.05, 52.0}, {20.10, 52.0}});
    // A hint of -1 means there is no earlier position to start from. The call writes the index of
    // the nearest point back into it, so it is reset before each independent question.
    std::int32_t hint = -1;
    // The nearest point is 0.02° away, well over a kilometre, yet the result is at most 1 m: the
    // distance is measured to the line between the points, not to the points.
    EXPECT_LE(TOBXML_Korytarze::OdlegloscOdKorytarza(r, hint, 20.02, 52.0), 1);
    // 20.02 is 0.02° from point 0 and 0.03° from point 1, so index 0 is the nearest.
    EXPECT_EQ(hint, 0);
    hint = -1;
    // 0.001° of latitude is about 111 m
    const std::int32_t d = TOBXML_Korytarze::OdlegloscOdKorytarza(r, hint, 20.05, 52.001);
    // The wide tolerance accepts 51 to 171 m; the test is about the order of magnitude, not the
    // exact formula.
    EXPECT_NEAR(d, 111, 60);
    EXPECT_EQ(hint, 1);
    hint = -1;
    EXPECT_GT(TOBXML_Korytarze::OdlegloscOdKorytarza(r, hint, 20.05, 52.01), 1000);

    // the hint limits the nearest-point search to 50 points either side
    TRekBXML_Korytarz longRoute;
    // The points are 0.001° apart, so the longitude 20.190 lies exactly at index 190.
    for (int i = 0; i < 200; ++i)
        longRoute.Trasa.push_back(MicroPoint{20000000 + i * 1000, 52000000});
    hint = 10;
    TOBXML_Korytarze::OdlegloscOdKorytarza(longRoute, hint, 20.190, 52.0);
    // From hint 10 the search reaches no further than 10 + 50 = 60, the point closest to 190
    // within that range. A hint that is far off therefore gives a different answer from -1.
    EXPECT_EQ(hint, 60);

    // one point, or not active: never near
    TRekBXML_Korytarz single = corridor({{20.0, 52.0}});
    hint = -1;
    // The position is the point itself. It is still outside, since one point does not make a line
    // to measure to.
    EXPECT_EQ(TOBXML_Korytarze::OdlegloscOdKorytarza(single, hint, 20.0, 52.0),
              TOBXML_Korytarze::kPozaKorytarzem);
    TRekBXML_Korytarz ended = r;
    // D_OD is the end of the validity and D_OO its beginning, so one corridor ended a day ago and
    // the other starts in a day.
    ended.D_OD = velmo::now() - 1;
    TRekBXML_Korytarz future = r;
    future.D_OO = velmo::now() + 1;
    for (const auto *c : {&ended, &future}) {
        hint = -1;
        EXPECT_FALSE(TOBXML_Korytarze::CzyAktywny(*c));
        // The position lies on the route, so only the dates can put it outside.
        EXPECT_EQ(TOBXML_Korytarze::OdlegloscOdKorytarza(*c, hint, 20.02, 52.0),
                  TOBXML_Korytarze::kPozaKorytarzem);
    }

    // toll roads lie below -99999
    EXPECT_FALSE(TOBXML_Korytarze::CzyDrogaPlatna(-99999));
    EXPECT_TRUE(TOBXML_Korytarze::CzyDrogaPlatna(-100000));
}

TEST_F(Tables2, CorridorForAPointUsesTheRectanglesOfTheLoad)
{
    {
        TOBXML_Korytarze t;
        auto a = t.NowyRekord();
        a->XID = 3;
        a->Trasa = corridor({{20.00, 52.0}, {20.10, 52.0}}).Trasa;
        auto b = t.NowyRekord();
        b->XID = 4;
        b->Trasa = corridor({{20.0, 52.0}}).Trasa; // one point: never found
        t.Dodaj(std::move(a));
        t.Dodaj(std::move(b));
        // The search relies on rectangles worked out by WczytajZProstokatami; records added by
        // hand are not found until they have been saved and loaded that way.
        EXPECT_EQ(t.KorytarzDlaPunktu(20.05, 52.0), nullptr) << "no rectangle before the load";
        ASSERT_TRUE(t.Zapisz());
    }
    TOBXML_Korytarze t;
    ASSERT_TRUE(t.WczytajZProstokatami());
    // The rectangle holds the plain extent of the points in degrees, with no margin added to it.
    EXPECT_DOUBLE_EQ(t.Rekord(0)->ProstokatMaxDl, 20.10);
    const TRekBXML_Korytarz *found = t.KorytarzDlaPunktu(20.05, 52.001);
    // The route is a line along 52.0, so its rectangle has no height. The point 0.001° to the
    // north, about 111 m, is found only because the search allows some distance; 0.01° is too far.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->XID, 3);
    EXPECT_EQ(t.KorytarzDlaPunktu(20.05, 52.01), nullptr);
    // This point belongs to both corridors. Corridor 4 has nothing but this point and is never
    // chosen, though it can still be found by its id.
    EXPECT_EQ(t.KorytarzDlaPunktu(20.0, 52.0)->XID, 3);
    EXPECT_EQ(t.KorytarzWgId(4), t.Rekord(1));

    // repeated points go on saving
    t.Rekord(0)->Trasa = corridor({{20.0, 52.0}, {20.0, 52.0}, {20.1, 52.0}, {20.0, 52.0}}).Trasa;
    ASSERT_TRUE(t.UsunPowtorzonePunktyIZapisz());
    // Only a point equal to the one before it goes. The last point equals the first but follows
    // 20.1, so the way back stays: 4 - 1 = 3.
    EXPECT_EQ(t.Rekord(0)->Trasa.size(), 3u);
}

TEST_F(Tables2, TollRoadsAreReadFromTheProgramFolder)
{
    auto roads = TOBXML_Korytarze::TabelaDrogPlatnych();
    EXPECT_TRUE(roads->PlikXML.endsWith(QStringLiteral("DrogiPlatne.xml")));
    // Unlike the other tables here, this one belongs to the program and not to the user's data, so
    // its path starts at the program folder.
    EXPECT_TRUE(roads->PlikXML.startsWith(velmo::programFolder()));
    EXPECT_TRUE(roads->WczytajZProstokatami()) << "missing means empty";
    EXPECT_EQ(roads->LiczbaRekordow(), 0);
}

TEST_F(Tables2, StayZoneWritesOnlyTheLinesItUses)
{
    // Loading asks this function whether a vehicle exists. The test has no vehicles, so every
    // number is accepted until the end of the test, where the function is cleared again for the
    // tests that follow.
    velmo::ustawCzyJestPojazdSN([](std::int32_t) { return true; });
    TOBXML_StrefyPobytu t;
    auto r = t.NowyRekord();
    r->SN = 100001;
    r->NAZWA = QStringLiteral("Baza; wjazd");
    r->I_IDO = 12;
    r->I_O[0] = 40;
    r->TempMin[1] = -5;
    r->Okna[0].D_DOD = 45000;
    r->S_ST[0] = QString(200, u'ś');
    r->S_EA[2] = QStringLiteral("a@b.pl");
    const QList<QByteArray> text = lines(t, *r);
    // The tags count from 1 while the array counts from 0, so I_O[0] is written as I_O1. An unused
    // entry gets no line at all.
    EXPECT_TRUE(text.contains("\t<I_O1>40</I_O1>"));
    EXPECT_FALSE(text.contains("\t<I_O2>0</I_O2>"));
    int temperatures = 0;
    for (const QByteArray &l : text)
        if (l.contains("<I_MI1") || l.contains("<I_MI2") || l.contains("<I_MA1")
            || l.contains("<I_MA2") || l.contains("<I_TI") || l.contains("<I_TA"))
            ++temperatures;
    EXPECT_EQ(temperatures, 1) << "only the set thermometer is written";
    const auto back = t.TekstDoRekordu(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->NAZWA, r->NAZWA);
    EXPECT_EQ(back->I_O[0], 40);
    EXPECT_EQ(back->TempMin[1], -5);
    // A value without a line comes back as its "not set" value: 255 for a temperature and -1 for a
    // date. Neither is 0, since 0 degrees is a real setting.
    EXPECT_EQ(back->TempMin[0], 255);
    EXPECT_EQ(back->Okna[0].D_DOD, 45000);
    EXPECT_EQ(back->Okna[1].D_DOD, -1);
    // The field holds 160 characters, and a letter with a diacritic counts as one: 160 of the 200
    // come back.
    EXPECT_EQ(back->S_ST[0], QString(160, u'ś'));
    EXPECT_EQ(back->S_EA[2], r->S_EA[2]);

    // SN, NAZWA and I_IDO are required
    QList<QByteArray> noArea;
    // Copies the text without the I_IDO line, so that the missing field is the only reason for the
    // refusal.
    for (const QByteArray &l : text)
        if (!l.contains("<I_IDO>"))
            noArea.push_back(l);
    EXPECT_EQ(t.TekstDoRekordu(noArea), nullptr);
    velmo::ustawCzyJestPojazdSN({});
}

TEST_F(Tables2, StayZonesDropExpiredRulesAndNameUniquely)
{
    TOBXML_StrefyPobytu t;
    // Adds a zone whose first window lasts the ten days up to the given end.
    auto add = [&](const QString &name, TDateTime end) {
        auto r = t.NowyRekord();
        r->SN = 100001;
        r->NAZWA = name;
        r->I_IDO = 1;
        r->Okna[0].D_DOD = end - 10;
        r->Okna[0].D_DDO = end;
        t.Dodaj(std::move(r));
    };
    const TDateTime today = velmo::today();
    add(QStringLiteral("stara"), today - 5);
    add(QStringLiteral("biezaca"), today + 5);
    ASSERT_TRUE(t.Zapisz());
    TOBXML_StrefyPobytu loaded;
    // Both zones were saved. It is this way of loading that leaves out the zone whose window ended
    // five days ago.
    ASSERT_TRUE(loaded.WczytajAktualne());
    ASSERT_EQ(loaded.LiczbaRekordow(), 1);
    EXPECT_EQ(loaded.Rekord(0)->NAZWA, QStringLiteral("biezaca"));
    // A name already in the table must come back changed, a free one as it is. How it is changed
    // is left open here.
    EXPECT_NE(loaded.UnikalnaNazwa(QStringLiteral("biezaca")), QStringLiteral("biezaca"));
    EXPECT_EQ(loaded.UnikalnaNazwa(QStringLiteral("nowa")), QStringLiteral("nowa"));
}

TEST_F(Tables2, SpecialDaysSortByVehicleThenStampAndTakeLocalIds)
{
    TOBXML_DzienSpec t;
    auto a = t.NowyRekord();
    EXPECT_EQ(a->XID, -1);
    a->SN = 20;
    a->XDATA = 45000.4;
    a->S_TYP = QStringLiteral("Święto");
    a->I_ILD = 3;
    t.Dodaj(std::move(a));
    auto b = t.NowyRekord();
    // The second local id is -2 only because the first record is already in the table; without
    // Dodaj in between both could get -1.
    EXPECT_EQ(b->XID, -2);
    b->SN = 100;
    b->XDATA = 44000;
    t.Dodaj(std::move(b));
    t.Sortuj();
    // compared as text: "100;..." before "20;..."
    EXPECT_EQ(t.Rekord(0)->SN, 100);
    ASSERT_TRUE(t.Zapisz());
    TOBXML_DzienSpec loaded;
    ASSERT_TRUE(loaded.Wczytaj());
    ASSERT_EQ(loaded.LiczbaRekordow(), 2);
    EXPECT_EQ(loaded.Rekord(1)->S_TYP, QStringLiteral("Święto"));
    EXPECT_EQ(loaded.Rekord(1)->I_ILD, 3);
    // The key is the vehicle number and the whole day: the stamp 45000.4 enters it as 45000.
    EXPECT_EQ(TOBXML_DzienSpec::KluczSortowania(*loaded.Rekord(1)), QByteArray("20;45000"));

    auto templates = TOBXML_DzienSpec::TabelaSzablonow();
    EXPECT_TRUE(templates->PlikXML.endsWith(QStringLiteral("DniSpec_Szablony.xml")));
    // The templates use the same record type in another file. A missing file loads as an empty
    // table and not as an error.
    EXPECT_TRUE(templates->Wczytaj());
    EXPECT_EQ(templates->LiczbaRekordow(), 0);
}

TEST_F(Tables2, ExportOptionsKeepTheirSlots)
{
    TOBXML_OpcjeExpImp t;
    TRekBXML_OpcjeExpImp *r = t.ZnajdzLubDodaj(QStringLiteral("Raport dzienny"), 777);
    ASSERT_NE(r, nullptr);
    // The second call must find the first record and not add another; name and number together are
    // the key.
    EXPECT_EQ(t.ZnajdzLubDodaj(QStringLiteral("Raport dzienny"), 777), r);
    r->I[0] = 5;
    r->I[100] = -1;
    r->S[42] = QStringLiteral("ąę");
    r->S_PS = QStringLiteral("pass");
    const QList<QByteArray> text = lines(t, *r);
    EXPECT_EQ(text.value(0), "<OpExpImp>");
    // Slot tags have three digits and start at 000. Slots left at zero have no line and read back
    // as zero.
    EXPECT_TRUE(text.contains("\t<I_000>5</I_000>"));
    EXPECT_FALSE(text.contains("\t<I_001>0</I_001>")) << "zero slots are not written";
    const auto back = t.TekstDoRekordu(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->I[100], -1);
    EXPECT_EQ(back->S[42], QStringLiteral("ąę"));
    EXPECT_EQ(back->S_PS, QStringLiteral("pass"));
    EXPECT_EQ(back->SN, 777);
    ASSERT_TRUE(t.Zapisz());
    TOBXML_OpcjeExpImp loaded;
    ASSERT_TRUE(loaded.Wczytaj());
    EXPECT_NE(loaded.ZnajdzOpcje(QStringLiteral("Raport dzienny"), 777), nullptr);
    // The name matches but the number does not, and that is enough for no result.
    EXPECT_EQ(loaded.ZnajdzOpcje(QStringLiteral("Raport dzienny"), 778), nullptr);
}

TEST_F(Tables2, NotesKeepLineBreaksAndAreCut)
{
    TOBXML_NotkiPoj t;
    auto r = t.NowyRekord();
    EXPECT_EQ(r->DATA, TOBXML_NotkiPoj::DataNotki());
    r->SN = 100001;
    r->NAZWA = QStringLiteral("100001");
    // The line break is part of the note, yet each field takes one line of text, so it has to
    // survive being written and read back.
    r->S_TR = QStringLiteral("Wymiana opon\r\nźle działa klimatyzacja");
    auto back = roundTrip(t, *r);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->S_TR, r->S_TR);
    r->S_TR = QString(2000, u'a');
    back = roundTrip(t, *r);
    EXPECT_EQ(back->S_TR.size(), TOBXML_NotkiPoj::kNotka);

    // one note per vehicle: the duplicates go
    t.Dodaj(std::move(r));
    auto twin = t.NowyRekord();
    twin->SN = 100001;
    twin->S_TR = QStringLiteral("druga");
    t.Dodaj(std::move(twin));
    // The two notes have the same vehicle but different texts. The test asks only that one is
    // left, not which one.
    t.UsunDuplikatyPojazdow();
    EXPECT_EQ(t.LiczbaRekordow(), 1);
    EXPECT_NE(t.NotkaPojazdu(100001), nullptr);
    EXPECT_EQ(t.NotkaPojazdu(100002), nullptr);
}

TEST_F(Tables2, InvoiceLitresAreWholeHundredths)
{
    struct Case
    {
        double litres;
        std::int32_t whole, hundredths;
    };
    // 0.29 * 100 is slightly below 29 in binary, so simply cutting the product would give 28. Yet
    // 12.345 must give 34 and not 35, so rounding to the nearest hundredth would be wrong too.
    for (const Case c : {Case{45.29, 45, 29}, Case{0.29, 0, 29}, Case{100.0, 100, 0},
                         Case{12.345, 12, 34}, Case{0.07, 0, 7}, Case{1234.99, 1234, 99}}) {
        TRekBXML_FakTank r;
        TOBXML_FakTank::UstawLitry(r, c.litres);
        EXPECT_EQ(r.I_L, c.whole) << c.litres;
        EXPECT_EQ(r.I_LS, c.hundredths) << c.litres;
        // 12.345 loses its third decimal and comes back as 12.34, so only the other cases can be
        // compared with the original.
        if (c.hundredths != 34) {
            EXPECT_DOUBLE_EQ(LitryFaktury(r), c.litres);
        }
    }
}

TEST_F(Tables2, InvoiceIsNamedByVehicleAndTime)
{
    TOBXML_FakTank t;
    auto r = t.NowyRekord();
    EXPECT_EQ(r->S_WAL, QStringLiteral("PLN"));
    EXPECT_EQ(r->S_PAL, QStringLiteral("ON"));
    r->SN = 100001;
    // A date is a count of days with the time as its fraction: .5 is noon, as the name below
    // shows.
    r->DATA = 45000.5;
    r->NAZWA = TOBXML_FakTank::NazwaFaktury(r->SN, r->DATA);
    EXPECT_EQ(r->NAZWA, QStringLiteral("100001;2023-03-15 12:00:00"));
    TOBXML_FakTank::UstawLitry(*r, 45.29);
    r->I_TKP = 2;
    r->S_ADR = QStringLiteral("Orlen, Łódź");
    const auto back = roundTrip(t, *r);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->NAZWA, r->NAZWA);
    EXPECT_EQ(back->I_LS, 29);
    EXPECT_EQ(back->I_TKP, 2);
    EXPECT_EQ(back->S_ADR, r->S_ADR);
}

TEST_F(Tables2, RoutesKeepPointsAndSubAccounts)
{
    TOBXML_Zlec24_Trasy t;
    auto r = t.NowyRekord();
    EXPECT_EQ(r->I_IDK, -1);
    r->XID = t.NowyIdLokalny();
    r->NAZWA = QStringLiteral("Poznań – Gdańsk");
    // Twelve points take the positions past 9, where tags with one digit would collide or sort
    // wrongly. One point has the flag and another the date, so a value landing at a neighbouring
    // point is noticed.
    for (int i = 0; i < 12; ++i) {
        TRekPunktTrasyZlec24 p;
        p.S_PA = QStringLiteral("obszar %1").arg(i);
        p.I_PE = i * 10;
        p.I_PD = i == 5;
        p.D_PB = i == 3 ? 45000.25 : -1;
        r->Punkty.push_back(p);
    }
    r->Sublicencje.push_back({7, QStringLiteral("oddział")});
    const auto back = roundTrip(t, *r);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Punkty.size(), 12u);
    EXPECT_EQ(back->Punkty[11].S_PA, QStringLiteral("obszar 11"));
    EXPECT_EQ(back->Punkty[11].I_PE, 110);
    EXPECT_TRUE(back->Punkty[5].I_PD);
    // A quarter of a day is six o'clock sharp and exact in binary, so the stamp can be compared
    // without a tolerance.
    EXPECT_EQ(back->Punkty[3].D_PB, 45000.25);
    EXPECT_EQ(back->Punkty[4].D_PB, -1);
    ASSERT_EQ(back->Sublicencje.size(), 1u);
    EXPECT_EQ(back->Sublicencje[0].I_SA, 7);
    EXPECT_EQ(back->Sublicencje[0].S_SB, QStringLiteral("oddział"));
}

TEST_F(Tables2, InvoicesAndRoutesReadTheirOddValues)
{
    TOBXML_FakTank t;
    const auto odd = t.TekstDoRekordu(QList<QByteArray>{
            "<FAKTANK>", "\t<SN>100001</SN>", "\t<DATA>2023-03-15 12:00:00</DATA>",
            "\t<NAZWA>100001;2023-03-15 12:00:00</NAZWA>", "\t<I_TKP>257</I_TKP>", "</FAKTANK>"});
    ASSERT_NE(odd, nullptr);
    // 257 is 256 + 1; only the low eight bits are kept, which leaves 1.
    EXPECT_EQ(odd->I_TKP, 1) << "eight bits";
    TRekBXML_FakTank *r = t.Dodaj(std::make_unique<TRekBXML_FakTank>(*odd));
    EXPECT_EQ(t.IndeksNazwy(QStringLiteral("100001;2023-03-15 12:00:00")), 0);
    std::vector<TRekBXML_FakTank *> inPeriod;
    // The period begins and ends at the very moment of the invoice, so it is found only if both
    // limits are inclusive.
    t.FakturyPojazduWOkresie(100001, inPeriod, r->DATA, r->DATA);
    EXPECT_EQ(inPeriod.size(), 1u) << "both ends belong to the period";

    TOBXML_Zlec24_Trasy routes;
    const auto route = routes.TekstDoRekordu(QList<QByteArray>{
            "<ZLEC24TR>", "\t<NAZWA>Trasa</NAZWA>", "\t<S_PA03>trzeci</S_PA03>",
            "\t<I_PE03>30</I_PE03>", "\t<S_PA01>pierwszy</S_PA01>", "</ZLEC24TR>"});
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->I_IDK, -1);
    // The text has no XID, so the record gets a local, negative id.
    EXPECT_LT(route->XID, 0);
    // Position 2 does not occur and no empty point is put in its place, unlike in the point lists
    // of a corridor.
    ASSERT_EQ(route->Punkty.size(), 2u)
            << "points in the order of their lines, not of their positions";
    EXPECT_EQ(route->Punkty[0].S_PA, QStringLiteral("trzeci"));
    // I_PE03 has the same position as S_PA03 and so completes that point instead of starting a new
    // one.
    EXPECT_EQ(route->Punkty[0].I_PE, 30);
    EXPECT_EQ(route->Punkty[1].S_PA, QStringLiteral("pierwszy"));
    routes.Dodaj(std::make_unique<TRekBXML_Zlec24_Trasa>(*route));
    // The route was added as "Trasa" and is looked up in capitals, so the search by name ignores
    // case.
    EXPECT_EQ(routes.IndeksNazwy(QStringLiteral("TRASA")), 0);
}
