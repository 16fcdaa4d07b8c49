// The zone editor's logic without a server: the conversions of its controls, what counts as a
// change, the window cleared on apply, the vehicle choice with its thermometer names, the
// special zones' labels, the rows' colours and the pages hidden without the SMS permission.
#include "core/DateTime.h"
#include "maps/PojazdyStrefyEDx.h"
#include "platform/ScriptedUiServices.h"
#include "tables/TablesTestSupport.h"

#include <functional>

#include <gtest/gtest.h>

using namespace velmo;

namespace {

// A whole TDateTime is midnight at the start of that day, so the cases add the time of day as a
// fraction: 10.0 / 24 for 10:00, 18.0 / 24 for 18:00.
constexpr TDateTime kMay1 = 46143;

// The editor reaches vehicles, names and sensors only through the callbacks in Uslugi, so each
// test steers it by changing pickedId, thermometers or thermometerStatus between calls. The
// callbacks that capture this read those fields at the time of the call, not when they are
// installed.
class ZoneEditor : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        // The base class prepares the table folder, so it has to run before the editor is made.
        TableFolderTest::SetUp();
        setUi(&ui);
        e = std::make_unique<TPojazdyStrefyEDxLogika>();
        // A picked id of 0 plays the part of a cancelled picker; other values are the chosen
        // vehicle.
        e->Uslugi.wybierzPojazd = [this] {
            return pickedId;
        };
        // Two vehicles are enough for the tests: 12 has serial 100012, and any other id gets
        // 100034. Zone names begin with the serial, so the two can be told apart in the shared
        // table.
        e->Uslugi.snPojazdu = [](std::int32_t id) {
            return id == 12 ? 100012 : 100034;
        };
        e->Uslugi.nazwaPojazdu = [](std::int32_t id) {
            return QStringLiteral("Pojazd %1").arg(id);
        };
        e->Uslugi.nazwyWejsc = [](std::int32_t) {
            return QStringList(12, QStringLiteral("We"));
        };
        e->Uslugi.nazwyTermometrow = [this](std::int32_t, QStringList &names) {
            names = thermometers;
            return thermometerStatus;
        };
    }
    void TearDown() override
    {
        // The editor goes first, while the interface services it may use are still set. The global
        // pointer is then cleared because it points into this fixture, which is about to be
        // destroyed.
        e.reset();
        setUi(nullptr);
    }
    // the editor on vehicle 12 with one zone over an area
    void withZone()
    {
        // The order matters: the form is shown, then a vehicle is chosen, and only then can a zone
        // be added, since without a vehicle adding stores nothing. A failed ASSERT in this helper
        // leaves the helper only, not the test that called it.
        e->FormShow(-1);
        ASSERT_TRUE(e->WybierzPojazd());
        e->DodajObszar(40, QStringLiteral("Parking"), {});
        ASSERT_EQ(e->NazwaStrefy, QStringLiteral("100012;Parking"));
    }

    ScriptedUiServices ui;
    std::unique_ptr<TPojazdyStrefyEDxLogika> e;
    std::int32_t pickedId = 12;
    QStringList thermometers;
    int thermometerStatus = 200;
};

} // namespace

// Each case goes full circle: a baseline zone is applied, the controls are changed, the change is
// detected, applied and read back from disk, and the row is clicked so that the record is turned
// into controls again. A conversion that works in one direction only fails in the second half.
TEST_F(ZoneEditor, ControlsConvertAndApplyAsTyped)
{
    struct Case
    {
        const char *what;
        // An empty function means nothing is typed. Likewise an empty stored or shown skips that
        // check, so a case lists only what is particular to it.
        std::function<void(TKontrolkiStrefy &)> type;
        // The expected answer of CzyZmieniona before applying. It depends on the values after
        // conversion, not on whether the text of a control differs.
        bool changed;
        std::function<void(const TRekBXML_StrefaPobytu &)> stored;
        std::function<void(const TKontrolkiStrefy &)> shown;
    };
    const Case cases[] = {
            {"nothing typed", {}, false, {}, {}},
            {"a window of 1 May 10:00 - 1 May without a to-time is cleared",
             [](auto &k) {
                 // The value -1 stands for a date or time that is not set. The change is asked
                 // about before applying, so this window counts as a change although applying it
                 // leaves the window empty.
                 k.Okna[0] = {kMay1, kMay1, 10.0 / 24, -1};
             },
             true,
             [](const auto &r) {
                 EXPECT_EQ(r.Okna[0].D_DOD, -1);
                 EXPECT_EQ(r.Okna[0].D_DDO, -1);
                 EXPECT_EQ(r.Okna[0].D_TOD, -1);
             },
             [](const auto &k) {
                 EXPECT_EQ(k.Okna[0].DataOd, -1);
             }},
            {"a window of 1 May 10:00 - 1 May 18:00 stays",
             [](auto &k) {
                 // The counterpart of the case above: the same day, but with a to-time of 18:00
                 // after the 10:00 start, so the window has to survive applying unchanged.
                 k.Okna[1] = {kMay1, kMay1, 10.0 / 24, 18.0 / 24};
             },
             true,
             [](const auto &r) { EXPECT_EQ(r.Okna[1].D_DDO, kMay1); },
             {}},
            {"unchecking only while driving",
             [](auto &k) { k.TylkoGdyJedzie = false; },
             true,
             [](const auto &r) { EXPECT_EQ(r.I_TTR, 0); },
             {}},
            {"\"lub\" for \"i\"",
             [](auto &k) { k.TempI = false; },
             true,
             [](const auto &r) { EXPECT_EQ(r.I_TTI, 0); },
             {}},
            {"a voltage of 11,5", [](auto &k) { k.Napiecie = QStringLiteral("11,5"); }, true,
             [](const auto &r) { EXPECT_EQ(r.I_MV, 115); },
             [](const auto &k) {
                 // The voltage is kept as a whole number of tenths: 11.5 becomes 115. Comma and
                 // point are both accepted when typing, but the value is shown with a point, so a
                 // typed "11,5" comes back as "11.5".
                 EXPECT_EQ(k.Napiecie, QStringLiteral("11.5"));
             }},
            {"a voltage of 11.5", [](auto &k) { k.Napiecie = QStringLiteral("11.5"); }, true,
             [](const auto &r) { EXPECT_EQ(r.I_MV, 115); },
             [](const auto &k) {
                 EXPECT_EQ(k.Napiecie, QStringLiteral("11.5"));
             }},
            {"letters in a number store 0",
             [](auto &k) { k.MaxCzasBezruch = QStringLiteral("1o"); }, false,
             [](const auto &r) { EXPECT_EQ(r.I_TV, 0); },
             [](const auto &k) {
                 // Text that is not a number converts to 0, which the zone already holds, so no
                 // change is reported. The control still corrects itself to "0" once the row is
                 // shown again.
                 EXPECT_EQ(k.MaxCzasBezruch, QStringLiteral("0"));
             }},
            {"an empty humidity limit stores 255 and shows empty",
             [](auto &k) { k.WilgMax.clear(); }, true,
             [](const auto &r) { EXPECT_EQ(r.I_MA3, 255); },
             [](const auto &k) {
                 // In this field 255 means no limit and is shown as an empty text, not as a
                 // number. The baseline of 80 is what makes clearing the control a change.
                 EXPECT_TRUE(k.WilgMax.isEmpty());
             }},
            {"a thermometer limit typed",
             [](auto &k) { k.TempMin[4] = QStringLiteral("-18"); },
             true,
             [](const auto &r) { EXPECT_EQ(r.TempMin[4], -18); },
             {}},
            {"the kind and a switch",
             [](auto &k) {
                 // The kind and the switch share the integer I_B1. The test compares the whole
                 // value, 4 | 16 = 20, so setting one must keep the other and no bit of the
                 // previous kind may remain.
                 k.Rodzaj = RodzajStrefy::Dowolna;
                 k.GenerowacAlarm = true;
             },
             true,
             [](const auto &r) { EXPECT_EQ(r.I_B1, 4 | 16); },
             {}},
            {"an input alarm",
             [](auto &k) {
                 // Both controls end up in the one integer I_AE, as bits 30 and 13. Comparing the
                 // full value also proves that the remaining inputs set nothing.
                 k.AlarmWejsc = true;
                 k.Nieaktywne[1] = true;
             },
             true,
             [](const auto &r) { EXPECT_EQ(r.I_AE, (1 << 30) | (1 << 13)); },
             {}},
            {"a weekday off",
             [](auto &k) { k.Dni[6] = false; },
             true,
             [](const auto &r) { EXPECT_EQ(r.I_DTG, 63); },
             {}},
            {"an SMS text longer than the field",
             [](auto &k) { k.SmsTekst[2] = QString(170, u'ż'); },
             true,
             [](const auto &r) { EXPECT_EQ(r.S_ST[2], QString(160, u'ż')); },
             {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new editor for each case keeps control values from leaking into the next one. The
        // table file stays in the folder, though, so zones of earlier cases are still there.
        e = std::make_unique<TPojazdyStrefyEDxLogika>();
        e->Uslugi.wybierzPojazd = [] {
            return 12;
        };
        e->Uslugi.snPojazdu = [](std::int32_t) {
            return 100012;
        };
        // A failure status: the thermometers get their default names, which this test does not
        // look at.
        e->Uslugi.nazwyTermometrow = [](std::int32_t, QStringList &) {
            return 255;
        };
        e->FormShow(-1);
        ASSERT_TRUE(e->WybierzPojazd());
        // The length of the case's label goes into the zone name to tell the zones of the cases
        // apart. The checks below ask the editor for the name, so they hold even if two labels
        // have the same length and the name gets a suffix.
        e->DodajObszar(40, QStringLiteral("Parking %1").arg(QString::fromUtf8(c.what).size()), {});
        // a stored rule that has the values the cases change away from
        e->Kontrolki.TylkoGdyJedzie = true;
        e->Kontrolki.TempI = true;
        e->Kontrolki.WilgMax = QStringLiteral("80");
        e->Kontrolki.Napiecie = QStringLiteral("12.0");
        // This fixes the baseline that CzyZmieniona compares with. Without it the values set just
        // above would themselves count as a change and hide what the case does.
        e->Zastosuj();
        ASSERT_FALSE(e->CzyZmieniona());
        if (c.type)
            c.type(e->Kontrolki);
        EXPECT_EQ(e->CzyZmieniona(), c.changed);
        e->PrzyciskZastosuj();
        EXPECT_FALSE(e->CzyZmieniona());
        // A second table object reads the file, so the check proves that the button wrote to disk
        // and did not only update the editor's own table.
        TOBXML_StrefyPobytu saved;
        ASSERT_TRUE(saved.Wczytaj());
        const int i = saved.IndeksSNNazwy(100012, e->NazwaStrefy);
        ASSERT_GE(i, 0);
        if (c.stored)
            c.stored(*saved.Rekord(i));
        // shown again as stored when the row is chosen anew
        const QString name = e->NazwaStrefy;
        // Starting at -1 lets the ASSERT below catch a zone that has no row, before the index is
        // used for a click.
        int row = -1;
        for (size_t w = 0; w < e->Wiersze.size(); ++w)
            if (e->Wiersze[w].Nazwa == name)
                row = int(w);
        ASSERT_GE(row, 0);
        // Clicking the row fills the controls from the stored rule. Only after this do the shown
        // checks test the way back from the record and not the text that was typed.
        e->KliknietoWiersz(row);
        EXPECT_EQ(e->NazwaStrefy, name);
        if (c.shown)
            c.shown(e->Kontrolki);
    }
}

TEST_F(ZoneEditor, WithoutAVehicleTheButtonsAreOffAndNothingIsStored)
{
    e->FormShow(-1);
    EXPECT_FALSE(e->PrzyciskiPojazdu());
    EXPECT_TRUE(e->NazwaStrefy.isEmpty());
    // Even with no zone in view the working rule has its starting values: 1 in I_B1 and 127, seven
    // weekday bits, in I_DTG.
    EXPECT_EQ(e->Robocza.I_B1, 1);
    EXPECT_EQ(e->Robocza.I_DTG, 127);
    e->Kontrolki.MaxCzasPrzebyw = QStringLiteral("30");
    EXPECT_FALSE(e->CzyZmieniona()) << "no zone in view: typing stores nothing";
    // A special zone needs a vehicle as much as an area does, so the table must stay empty.
    e->DodajSpecjalna(-100123);
    EXPECT_EQ(e->Tabela().LiczbaRekordow(), 0);

    // a cancelled picker keeps it that way
    pickedId = 0;
    EXPECT_FALSE(e->WybierzPojazd());
    EXPECT_FALSE(e->PrzyciskiPojazdu());
    pickedId = 12;
    ASSERT_TRUE(e->WybierzPojazd());
    EXPECT_TRUE(e->PrzyciskiPojazdu());
    EXPECT_EQ(e->NazwaPojazdu, QStringLiteral("Pojazd 12"));
    EXPECT_EQ(e->NazwyWejsc.size(), 12);
}

// With status 200 only the empty places are filled, numbered from one by position. With any other
// status tried here the whole answer is dropped: 207 brings one real name, yet "temp1" is
// expected. The same editor runs through the cases, so names from an earlier answer must not
// survive a later failure.
TEST_F(ZoneEditor, ThermometerNamesFillTheirGapsAndFallBackOnAFailure)
{
    struct Case
    {
        QStringList answer;
        int status;
        QStringList shown;
    };
    const Case cases[] = {
            {{"Chłodnia", "Kabina", "", "", "", ""},
             200,
             {"Chłodnia", "Kabina", "temp3", "temp4", "temp5", "temp6"}},
            {{"", "Kabina", "", "", "", ""},
             200,
             {"temp1", "Kabina", "temp3", "temp4", "temp5", "temp6"}},
            {{"Chłodnia", "", "", "", "", ""},
             207,
             {"temp1", "temp2", "temp3", "temp4", "temp5", "temp6"}},
            {{}, 255, {"temp1", "temp2", "temp3", "temp4", "temp5", "temp6"}},
    };
    e->FormShow(-1);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        thermometers = c.answer;
        thermometerStatus = c.status;
        ASSERT_TRUE(e->WybierzPojazd());
        EXPECT_EQ(e->Termometry, c.shown);
    }
}

TEST_F(ZoneEditor, SpecialZonesChangeTheirLabelsAndRowsShowTheirState)
{
    withZone();
    EXPECT_FALSE(e->WidokSpecjalnej);
    struct Case
    {
        std::int32_t id;
        // The leading spaces belong to the expected label: 31 before the shorter texts and 27
        // before the longer one. Changing a label's wording means matching its padding here too.
        QString label, unit;
        // The threshold a new special zone starts with, in the unit next to it. It appears in the
        // same control that holds the longest stay for an ordinary zone.
        std::int32_t threshold;
    };
    const Case cases[] = {
            {-100123, QString(31, u' ') + QStringLiteral("Próg ubytku:"), "L", 20},
            {-100124, QString(27, u' ') + QStringLiteral("Generuj alarm po:"), "min", 60},
            {-100125, QString(27, u' ') + QStringLiteral("Generuj alarm po:"), "min", 15},
            {-100126, QString(31, u' ') + QStringLiteral("Próg tankowania:"), "L", 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        e->DodajSpecjalna(c.id);
        EXPECT_TRUE(e->WidokSpecjalnej);
        EXPECT_EQ(e->EtykietaMaxCzasu, c.label);
        EXPECT_EQ(e->JednostkaMaxCzasu, c.unit);
        EXPECT_EQ(e->Kontrolki.MaxCzasPrzebyw, QString::number(c.threshold));
    }
    // One area from withZone and four special zones. The special names have a space after the
    // semicolon, which is part of the stored name.
    EXPECT_EQ(e->Wiersze.size(), 5u);
    EXPECT_EQ(e->Wiersze.back().Nazwa, QStringLiteral("100012; Alarm tankowania"));
    // Going back to an ordinary zone must restore the usual label; otherwise the text of the last
    // special zone would stay on the control.
    e->KliknietoWiersz(0);
    EXPECT_FALSE(e->WidokSpecjalnej);
    EXPECT_EQ(e->EtykietaMaxCzasu, QStringLiteral("Maksymalny czas przebywania:"));

    // rows: the state's colour, red for an object the server cannot know, 90 % when selected
    e->DodajObszar(-100103, QStringLiteral("Wg kategorii"),
                   {QStringLiteral("Klienci"), QStringLiteral("Bazy"), QString()});
    const int categories = int(e->Wiersze.size()) - 1;
    // The places of the three categories are kept when one is empty, hence the comma before the
    // closing bracket.
    EXPECT_EQ(e->TekstWiersza(categories), QStringLiteral("[Klienci,Bazy,]"));
    EXPECT_EQ(e->TloWiersza(0, false), kolorRGB(224, 252, 252));
    // Selection takes 90 % of each channel and drops the fraction: 224 gives 201.6, so 201, and
    // 252 gives 226.8, so 226. Rounding would fail here.
    EXPECT_EQ(e->TloWiersza(0, true), kolorRGB(201, 226, 226));
    // A negative object id is not wrong in itself: the category zone has -100103 and keeps its
    // normal colour, while 0 and -5 below turn the row red.
    EXPECT_EQ(e->TloWiersza(categories, false), kolorRGB(224, 252, 252));
    e->Wiersze[0].Regula.I_IDO = 0;
    EXPECT_EQ(e->TloWiersza(0, false), kolorRGB(255, 0, 0));
    e->Wiersze[0].Regula.I_IDO = -5;
    EXPECT_EQ(e->TloWiersza(0, false), kolorRGB(255, 0, 0));
}

TEST_F(ZoneEditor, AddingStoresTheUnappliedChangeFirstAndNamesUniquely)
{
    withZone();
    e->Kontrolki.MaxCzasPrzebyw = QStringLiteral("45");
    // The same area is added again while 45 is typed but not applied. The editor has to store it
    // in the first zone before it switches to the new one, whose name gets "01" because the plain
    // name is taken.
    e->DodajObszar(40, QStringLiteral("Parking"), {});
    EXPECT_EQ(e->NazwaStrefy, QStringLiteral("100012;Parking01"));
    const int first = e->Tabela().IndeksSNNazwy(100012, QStringLiteral("100012;Parking"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(e->Tabela().Rekord(first)->I_TP, 45);
    // a cancelled picker and a corridor
    e->DodajObszar(0, QStringLiteral("x"), {});
    EXPECT_EQ(e->Wiersze.size(), 2u);
    e->DodajStrefe(9, 1, QStringLiteral("A1 Toruń"), 0);
    EXPECT_EQ(e->Robocza.I_TPP, 1);
    EXPECT_EQ(e->Robocza.I_IDO, 9);

    // several areas: three chosen for a zone that had five
    e->Robocza.I_O = {1, 2, 3, 4, 5, 0, 0, 0, 0, 0};
    // The choice replaces the whole array. If only the first three places were written, the old 4
    // and 5 would remain behind 7, 8 and 9.
    e->WieleObszarow({7, 8, 9});
    EXPECT_TRUE(e->CzyZmieniona());
    e->Zastosuj();
    const TRekBXML_StrefaPobytu *r
            = e->Tabela().Rekord(e->Tabela().IndeksSNNazwy(100012, e->NazwaStrefy));
    EXPECT_EQ(r->I_O, (std::array<std::int32_t, 10>{7, 8, 9, 0, 0, 0, 0, 0, 0, 0}));

    // the recipient lists go over every zone, sorted, once each
    e->Kontrolki.SmsNumer = {QStringLiteral("48600200300"), QString(), QStringLiteral("48500")};
    e->Zastosuj();
    e->KliknietoWiersz(0);
    // The number 48500 now stands in two zones, so it would appear twice in a list that merely
    // collected them. The empty entry must not appear either.
    e->Kontrolki.SmsNumer[1] = QStringLiteral("48500");
    e->Zastosuj();
    e->ListyOdbiorcow();
    EXPECT_EQ(e->NumeryTelefonow, (QStringList{"48500", "48600200300"}));
    EXPECT_EQ(TPojazdyStrefyEDxLogika::NumerSMS(QStringLiteral("600100200")),
              QStringLiteral("48600100200"));
    // Both numbers have nine digits, so length alone does not decide: one that already begins with
    // 48 is left as it is.
    EXPECT_EQ(TPojazdyStrefyEDxLogika::NumerSMS(QStringLiteral("486001002")),
              QStringLiteral("486001002"));
}

TEST_F(ZoneEditor, TheSmsPagesFollowThePermissionAndTheOpenFlagIsHeldWhileShown)
{
    struct Case
    {
        std::int32_t zezw;
        bool sms;
    };
    // The outcome follows the lowest bit: 0 and 2 lack it, 1 has it, and -1 has it because its
    // bits are all set.
    for (const Case &c : {Case{0, false}, Case{2, false}, Case{1, true}, Case{-1, true}}) {
        SCOPED_TRACE(c.zezw);
        e->FormShow(c.zezw);
        EXPECT_EQ(e->StronySMS, c.sms);
        // The flag is kept outside the editor, so FormClose has to clear it; destroying the editor
        // is not relied on here.
        EXPECT_TRUE(otwarteEdytory().OtwartaEdycjaStref);
        e->FormClose();
        EXPECT_FALSE(otwarteEdytory().OtwartaEdycjaStref);
    }
}

TEST_F(ZoneEditor, CopyingToOtherVehiclesKeepsTheTextAfterTheSerial)
{
    withZone();
    e->DodajSpecjalna(-100123);
    e->Kontrolki.Opis = QStringLiteral("Paliwo");
    e->Zastosuj();
    // vehicle 34 holds a zone that the copy replaces
    e->Tabela().NowaStrefa(100034, QStringLiteral("100034;Stara"), 5, 0);
    // The picker is told which vehicle to leave out, the one in view, so that a vehicle is not
    // offered as the target of its own zones.
    e->Uslugi.wybierzPojazdy = [](std::int32_t bez) {
        EXPECT_EQ(bez, 12);
        return std::vector<std::int32_t>{34};
    };
    ui.queueYesNo(true);
    e->PrzydzielInnymToSamo();
    EXPECT_TRUE(e->ListaSynchronizacjiPogrubiona);
    TOBXML_StrefyPobytu saved;
    ASSERT_TRUE(saved.Wczytaj());
    EXPECT_EQ(saved.IndeksSNNazwy(100034, QStringLiteral("100034;Stara")), -1);
    const int parking = saved.IndeksSNNazwy(100034, QStringLiteral("100034;Parking"));
    // Only the serial before the semicolon is exchanged. The space that follows it belongs to the
    // text and has to be carried over.
    const int fuel = saved.IndeksSNNazwy(100034, QStringLiteral("100034; Alarm ubytku"));
    ASSERT_GE(parking, 0);
    ASSERT_GE(fuel, 0);
    EXPECT_EQ(saved.Rekord(fuel)->S_OP, QStringLiteral("Paliwo"));
    EXPECT_EQ(saved.Rekord(fuel)->I_IDO, -100123);
    EXPECT_EQ(saved.Rekord(fuel)->I_TP, 20);
    // A copy starts with XID 0, as a record that exists only locally, whatever the state of its
    // source.
    EXPECT_EQ(saved.Rekord(fuel)->XID, 0);
    // Copies made in one go get stamps one second apart, so they stay distinct. The stamps are
    // fractions of a day, and the tolerance of 1e-7 day is about 9 ms.
    EXPECT_NEAR(std::abs(saved.Rekord(fuel)->DATA - saved.Rekord(parking)->DATA), kSekunda, 1e-7);
    EXPECT_EQ(e->Wiersze.size(), 2u) << "the vehicle in view keeps its rows";

    // "Dodaj innym wybrane": no label twice
    e->Uslugi.nazwaObiektu = [](std::int32_t ido, std::int32_t) {
        return QString::number(ido);
    };
    const QStringList labels = e->EtykietyWierszy();
    // A label is the object's name, a semicolon and the description; the area has no description,
    // so its label ends in the semicolon.
    EXPECT_EQ(labels, (QStringList{"40;", "-100123;Paliwo"}));
    e->DodajInnymWybrane({});
    EXPECT_TRUE(ui.messages().isEmpty()) << "an empty choice is a cancel";
    e->DodajInnymWybrane(labels);
    EXPECT_EQ(ui.messages(),
              QStringList{QStringLiteral("Wykonano. Należy jeszcze zsynchronizować z serwerem.")});
    int of34 = 0;
    for (int i = 0; i < e->Tabela().LiczbaRekordow(); ++i)
        of34 += e->Tabela().Rekord(i)->SN == 100034;
    // Vehicle 34 already holds both zones from the copy above, so adding the same labels again
    // must leave it with two and not four.
    EXPECT_EQ(of34, 2);
}

TEST_F(ZoneEditor, ExcludedCategoriesComeFromServerAreasOnly)
{
    TOBXML_Obszary areas;
    struct Area
    {
        std::int32_t l1;
        const char *k1, *k2, *k3;
    };
    // The first number decides whether an area counts: rows with 1 and 3 are used, rows with 0 and
    // 2 are left out. That is why "Lokalna", "Radom" and "Zmieniona" are missing below. Łódź and
    // Rejon occur twice to prove that repeats are merged, and empty texts are skipped.
    const Area list[] = {{1, "Parking", "Łódź", ""},
                         {3, "Baza", "Łódź", "Rejon"},
                         {0, "Lokalna", "Radom", "X"},
                         {1, "Baza", "", "Rejon"},
                         {2, "Zmieniona", "", ""}};
    for (const Area &a : list) {
        auto r = std::make_unique<TRekObszary>();
        r->L1 = a.l1;
        r->K1 = QString::fromUtf8(a.k1);
        r->K2 = QString::fromUtf8(a.k2);
        r->K3 = QString::fromUtf8(a.k3);
        areas.Dodaj(std::move(r));
    }
    const auto lists = TPojazdyStrefyEDxLogika::ListyKategorii(areas);
    EXPECT_EQ(lists[0], (QStringList{"Baza", "Parking"}));
    EXPECT_EQ(lists[1], (QStringList{"Łódź"}));
    EXPECT_EQ(lists[2], (QStringList{"Rejon"}));

    // the chosen categories go into the zone in view and count as a change
    withZone();
    e->UstawWykluczone({QStringLiteral("Baza"), QString(), QString()});
    EXPECT_TRUE(e->CzyZmieniona());
    e->Zastosuj();
    // The folder starts empty and withZone adds a single zone, so index 0 is the zone in view.
    EXPECT_EQ(e->Tabela().Rekord(0)->S_WOK[0], QStringLiteral("Baza"));
}
