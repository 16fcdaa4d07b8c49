// The moment dialog "Definicja momentu": how each kind opens, what "OK" stores per kind, the
// tachograph boxes as bits, the area and corridor picks, and the lists the fields are filled from.
#include "reporting/ui/intervals/EV_RpPrzedDefMoment.h"
#include "shell/WhenModal.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using velmo::test::TempProgramFolder;
using velmo::test::whenModalOpens;

namespace {

// Reads the literal as UTF-8, which keeps the Polish letters intact.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The argument order puts the values the cases set most often first: warunek(2, 9, "Drzwi",
// "stare", 1) has TP 2, ID 9 and IL 1.
TRekWarunekMomentu warunek(std::int32_t tp, std::int32_t id = 0, const char *ss = "",
                           const char *sb = "", std::int32_t il = 0)
{
    TRekWarunekMomentu w;
    w.IL = il;
    w.TP = tp;
    w.ID = id;
    w.SS = s(ss);
    w.SB = s(sb);
    return w;
}

// A small fixed world for the lists and the pickers; the picks and refreshes are counted.
struct Swiat
{
    int odswiezenia = 0;
    // What the area picker returns; an empty optional is a cancelled pick and leaves the
    // condition's area alone.
    std::optional<std::pair<std::int32_t, QString>> obszar;
    // The corridor picker has no empty answer: id 0 means nothing chosen, and it replaces the
    // corridor held before.
    std::pair<std::int32_t, QString> korytarz{0, QString()};
    QStringList wejscia{s("Drzwi"), s("Chłodnia"), s("Webasto")};

    // The functions capture this object by pointer, so it has to outlive the dialogs built from
    // them.
    TOEV_RpPrzedDefMoment::TUslugi uslugi()
    {
        TOEV_RpPrzedDefMoment::TUslugi u;
        // Returns the list as it is at the time of the call, so names added by a refresh show up
        // on the next fetch.
        u.nazwyWejsc = [this] {
            return wejscia;
        };
        u.nazwyOkresow = [] {
            return QStringList{s("Praca weekendowa"), s("Serwis")};
        };
        u.nazwyZdarzen = [] {
            return QStringList{s("Alarm"), s("Rozładunek")};
        };
        // The slot is part of the name, slot 3 giving "K3-a" and "K3-b", so a list fetched for the
        // wrong slot is recognised.
        u.kategorieObszarow = [](int slot) {
            return QStringList{s("K%1-a").arg(slot), s("K%1-b").arg(slot)};
        };
        // "Dowolny" is not among these names; the dialog puts it in front itself, which moves
        // "KOWALSKI ADAM" from index 1 to index 2.
        u.kierowcy = [] {
            return QStringList{s("Nowak Jan"), s("KOWALSKI ADAM")};
        };
        // Only id 7 has a name, others give an empty text.
        u.nazwaObszaru = [](std::int32_t id) {
            return id == 7 ? s("Baza Łódź") : QString();
        };
        u.nazwaKorytarza = [](std::int32_t id) {
            return id == 3 ? s("A2 Poznań") : QString();
        };
        // Reads the member when clicked, so a test can change the answer between two clicks.
        u.wybierzObszar = [this] {
            return obszar;
        };
        u.wybierzKorytarz = [this] {
            return korytarz;
        };
        // Adds a name that was not listed before; it can reach the dialog only if the list is
        // fetched again after the refresh.
        u.odswiezOpisy = [this] {
            ++odswiezenia;
            wejscia.append(s("Wywrot"));
        };
        return u;
    }
};

QStringList pozycje(const QComboBox *cb)
{
    QStringList l;
    for (int i = 0; i < cb->count(); ++i)
        l.append(cb->itemText(i));
    return l;
}

} // namespace

TEST(PrzedzOknoMoment, EachKindOpensWithItsButtonAndItsStoredValues)
{
    TempProgramFolder dir;
    Swiat swiat;
    struct Case
    {
        const char *what;
        TRekWarunekMomentu w;
        // Kept apart from the condition's own kind because the two may differ: kinds 0, 13 and 99
        // all open with button 1.
        std::int32_t checked;
        const char *opis;  // cbOpis's text
        const char *tresc; // eTresc's text
    };
    // Which field shows which value depends on the kind. Kind 17 shows the number 120 in the
    // list's text and "240" in the edit, while kind 5 shows its event in the list and its text in
    // the edit.
    const std::vector<Case> cases = {
            {"input by name", warunek(2, 0, "Chłodnia"), 2, "Chłodnia", ""},
            {"an input no longer in the list: nothing selected", warunek(1, 0, "Wywrot"), 1, "",
             ""},
            {"area by its name", warunek(21, 7), 21, "", "Baza Łódź"},
            {"RQ1: event in the list, text in the edit", warunek(5, 0, "~zimno", "Alarm"), 5,
             "Alarm", "~zimno"},
            {"RQ1 whose event is gone", warunek(5, 0, "x", "Nieznane"), 5, "", "x"},
            {"refuelling threshold", warunek(6, 50), 6, "", "50"},
            {"drive: minimum in the list's text, maximum in the edit", warunek(17, 120, "240"), 17,
             "120", "240"},
            {"category slot 3", warunek(19, 3, "K3-b"), 19, "K3-b", ""},
            {"corridor", warunek(24, 3), 24, "", "A2 Poznań"},
            {"advanced period keeps its name", warunek(11, 0, "Serwis"), 11, "Serwis", ""},
            {"a period typed, not in the list", warunek(12, 0, "Nocny"), 12, "Nocny", ""},
            {"driver keeps its name", warunek(15, 4, "Nowak Jan"), 15, "Nowak Jan", ""},
            {"logout of any driver", warunek(16, 0, "Dowolny"), 16, "Dowolny", ""},
            {"empty kind opens as an input switching on", warunek(0), 1, "", ""},
            {"kind 13 likewise", warunek(13, 5, "Drzwi"), 1, "", ""},
            {"an unknown kind likewise", warunek(99, 5, "Drzwi"), 1, "", ""},
    };
    // One dialog serves all the cases, so a value left over from the kind before would show up in
    // the next case.
    TOEV_RpPrzedDefMoment d(nullptr, swiat.uslugi());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The condition has to be set first, as FormShow fills the buttons and fields from it.
        d.Warunek = c.w;
        d.FormShow();
        EXPECT_EQ(d.Zaznaczony(), c.checked);
        // Zaznaczony returns a single kind, so the buttons are counted to show that no second one
        // stayed checked.
        int checkedButtons = 0;
        for (const auto &[tp, rb] : d.Rodzaje)
            checkedButtons += rb->isChecked();
        EXPECT_EQ(checkedButtons, 1);
        EXPECT_EQ(d.cbOpis->currentText(), s(c.opis));
        EXPECT_EQ(d.eTresc->text(), s(c.tresc));
        EXPECT_EQ(d.Wynik, 0);
    }
}

TEST(PrzedzOknoMoment, OkStoresTheFieldsOfTheCheckedKindCutTo40)
{
    TempProgramFolder dir;
    Swiat swiat;
    // 45 letters of two UTF-8 bytes each: the limit counts 40 letters, where a cut by bytes would
    // leave only 20.
    const QString dlugi = s("Ż").repeated(45);
    struct Case
    {
        const char *what;
        TRekWarunekMomentu w;                              // what the dialog opens with
        std::function<void(TOEV_RpPrzedDefMoment &)> edit; // what the user does
        TRekWarunekMomentu expected;
    };
    // What a kind does not use is emptied rather than carried over, except where a case says it is
    // kept, as for the login and tachograph kinds.
    const std::vector<Case> cases = {
            {"input off: ID 0, the name, SB emptied", warunek(2, 9, "Drzwi", "stare", 1),
             [](auto &) {}, warunek(2, 0, "Drzwi", "", 1)},
            {"another kind chosen: an input on from a refuelling", warunek(6, 30),
             [](TOEV_RpPrzedDefMoment &d) {
                 // The click must come first: it fills the list with the input names, and only
                 // then is index 2 "Webasto". The old threshold 30 must not survive the change of
                 // kind.
                 d.Przycisk(1)->click();
                 d.cbOpis->setCurrentIndex(2);
             },
             warunek(1, 0, "Webasto")},
            {"area kinds keep the picked ID and clear both texts", warunek(3, 7, "x", "y"),
             [](auto &) {}, warunek(3, 7)},
            {"category in, slot from its combo", warunek(19, 1, "K1-a"),
             [](TOEV_RpPrzedDefMoment &d) {
                 // The slot goes before the name because changing it refills cbOpis: index 1 of
                 // that combo is slot 2, and index 1 of the new list is "K2-b".
                 d.cbObszarInKAT->setCurrentIndex(1);
                 d.cbOpis->setCurrentIndex(1);
             },
             warunek(19, 2, "K2-b")},
            {"category slot 2 kept by OK alone", warunek(20, 2, "K2-a"), [](auto &) {},
             warunek(20, 2, "K2-a")},
            {"RQ1: text into SS, event into SB, cut to 40", warunek(5),
             [&dlugi](TOEV_RpPrzedDefMoment &d) {
                 // Index 1 of the event list is "Rozładunek".
                 d.cbOpis->setCurrentIndex(1);
                 d.eTresc->setText(dlugi);
             },
             [&dlugi] {
                 // Built in a lambda called on the spot, since the helper takes plain literals and
                 // the expected text is the first 40 letters of a QString.
                 TRekWarunekMomentu w = warunek(5, 0, "", "Rozładunek");
                 w.SS = dlugi.left(40);
                 return w;
             }()},
            {"refuelling threshold unreadable gives 0", warunek(6, 20),
             [](TOEV_RpPrzedDefMoment &d) { d.eTresc->setText(s("dużo")); }, warunek(6, 0)},
            {"refuelling threshold typed", warunek(6, 20),
             [](TOEV_RpPrzedDefMoment &d) { d.eTresc->setText(s("75")); }, warunek(6, 75)},
            {"stop: minimum from the list's text, maximum text as typed", warunek(18),
             [](TOEV_RpPrzedDefMoment &d) {
                 // The minimum is typed as text and stored as the number 15, while the maximum
                 // stays the text "90".
                 d.cbOpis->setEditText(s("15"));
                 d.eTresc->setText(s("90"));
             },
             warunek(18, 15, "90")},
            {"border crossing, invoice: ID and texts cleared", warunek(7, 4, "a", "b"),
             [](auto &) {}, warunek(7)},
            {"invoice", warunek(14, 4, "a", "b"), [](auto &) {}, warunek(14)},
            {"advanced period typed and cut to 40", warunek(11, 3, "", "b"),
             [&dlugi](TOEV_RpPrzedDefMoment &d) { d.cbOpis->setEditText(dlugi); },
             [&dlugi] {
                 // The typed name is cut, and both the 3 and the "b" the condition came with are
                 // cleared.
                 TRekWarunekMomentu w = warunek(11);
                 w.SS = dlugi.left(40);
                 return w;
             }()},
            {"login keeps ID and SB, takes the driver", warunek(15, 4, "", "sb"),
             [](TOEV_RpPrzedDefMoment &d) { d.cbOpis->setCurrentIndex(2); },
             warunek(15, 4, "KOWALSKI ADAM", "sb")},
            {"tachograph: mask and flags from the boxes, SB kept", warunek(10, 0, "0", "sb"),
             [](TOEV_RpPrzedDefMoment &d) {
                 // Flag boxes 0, 3 and 17 give 1 + 8 + 16 = 25, stored as the text "25". Value
                 // boxes 4, 16 and 22 give 1 + 4096 + 65536 = 69633, stored as a number.
                 d.Tacho[0]->setChecked(true);  // Kierowca1: flag bit 0
                 d.Tacho[3]->setChecked(true);  // its Czas pracy: flag bit 3
                 d.Tacho[4]->setChecked(true);  // W slocie: mask bit 0
                 d.Tacho[16]->setChecked(true); // >16h: mask bit 12
                 d.Tacho[17]->setChecked(true); // Kierowca2: flag bit 4
                 d.Tacho[22]->setChecked(true); // its Brak: mask bit 16
             },
             warunek(10, (1 << 0) | (1 << 12) | (1 << 16), "25", "sb")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new dialog for each case, so an edit made in one cannot reach the next.
        TOEV_RpPrzedDefMoment d(nullptr, swiat.uslugi());
        d.Warunek = c.w;
        d.FormShow();
        c.edit(d);
        // Calls the handler of "OK" directly; the dialog is never shown here.
        d.Button1Click();
        // Compares whole records, so fields the edit did not touch count too, such as the trailing
        // 1 of the first case.
        EXPECT_EQ(d.Warunek, c.expected)
                << d.Warunek.TP << " " << d.Warunek.ID << " " << d.Warunek.SS.toStdString() << " / "
                << d.Warunek.SB.toStdString();
        EXPECT_EQ(d.Wynik, 1);
    }
}

TEST(PrzedzOknoMoment, ASlotTwoConditionOpensAtTwoAndOkKeepsIt)
{
    TempProgramFolder dir;
    Swiat swiat;
    TOEV_RpPrzedDefMoment d(nullptr, swiat.uslugi());
    d.Warunek = warunek(20, 2, "K2-b", "", 1);
    // The callback has to be set before exec, which does not return until the dialog closes; the
    // click on "OK" inside it is what ends the call.
    whenModalOpens<TOEV_RpPrzedDefMoment>([](TOEV_RpPrzedDefMoment *w) {
        EXPECT_EQ(w->cbObszarOutKat->currentText(), s("2"));
        // The list must already belong to slot 2 on opening. Names of slot 1 would not contain
        // "K2-b", and "OK" could not keep it.
        EXPECT_EQ(pozycje(w->cbOpis), (QStringList{s("K2-a"), s("K2-b")}));
        QTest::mouseClick(w->bOK, Qt::LeftButton);
    });
    d.exec();
    EXPECT_EQ(d.Wynik, 1);
    EXPECT_EQ(d.Warunek, warunek(20, 2, "K2-b", "", 1));

    // "Anuluj" leaves the result at 0; the editor keeps its own copy of the condition
    whenModalOpens<TOEV_RpPrzedDefMoment>([](TOEV_RpPrzedDefMoment *w) {
        // Changes the slot before cancelling, so there is an edit for "Anuluj" to give up.
        w->cbObszarOutKat->setCurrentIndex(0);
        QTest::mouseClick(w->bAnuluj, Qt::LeftButton);
    });
    d.exec();
    // The same dialog ended with 1 before, so this also shows that the result starts again on each
    // opening.
    EXPECT_EQ(d.Wynik, 0);
}

TEST(PrzedzOknoMoment, AnInputNoLongerListedIsStoredEmptyByOk)
{
    TempProgramFolder dir;
    Swiat swiat;
    TOEV_RpPrzedDefMoment d(nullptr, swiat.uslugi());
    d.Warunek = warunek(1, 0, "Wywrot");
    d.FormShow();
    // The input list cannot be typed into, so a name missing from it has nowhere to show. The
    // editable lists of the period and driver kinds do keep such a name.
    EXPECT_EQ(d.cbOpis->currentIndex(), -1);
    d.Button1Click();
    // With nothing selected there is no name to store, and the old "Wywrot" is lost on "OK".
    EXPECT_EQ(d.Warunek, warunek(1));

    // the refresh fetches the descriptions and rebuilds the list
    TOEV_RpPrzedDefMoment d2(nullptr, swiat.uslugi());
    d2.Warunek = warunek(1);
    d2.FormShow();
    EXPECT_TRUE(d2.bOdswiezOpisy->isEnabled());
    // The service appends "Wywrot" when called, so finding it in the list afterwards proves that
    // the names were read again and not just shown from before.
    d2.bOdswiezOpisyClick();
    EXPECT_EQ(swiat.odswiezenia, 1);
    EXPECT_TRUE(pozycje(d2.cbOpis).contains(s("Wywrot")));
}

TEST(PrzedzOknoMoment, TachographFlagsThatAreNotANumberLeaveEveryFlagBoxClear)
{
    TempProgramFolder dir;
    Swiat swiat;
    TOEV_RpPrzedDefMoment d(nullptr, swiat.uslugi());
    // "1x" checks that a number is not read from the front of the text: taken as 1, it would check
    // box 0.
    for (const char *flags : {"abc", "", "1x"}) {
        SCOPED_TRACE(flags);
        // The mask stays valid beside the unreadable flags, so the value boxes must still be set
        // from it.
        d.Warunek = warunek(9, (1 << 2) | (1 << 21), flags);
        d.FormShow();
        for (int i = 0; i < int(d.Tacho.size()); ++i) {
            // BitPola tells the flag boxes from the value boxes; only the flag boxes are expected
            // to be clear.
            const EV_RpPrzedDefMoment::TBitTacho b = EV_RpPrzedDefMoment::BitPola(i);
            if (b.flaga) {
                EXPECT_FALSE(d.Tacho[std::size_t(i)]->isChecked()) << i;
            }
        }
        // Box 4 is mask bit 0, so bit 2 is box 6; box 21 is mask bit 15, so bit 21 is box 27.
        EXPECT_TRUE(d.Tacho[6]->isChecked()) << "Odpoczynek of driver 1 from mask bit 2";
        EXPECT_TRUE(d.Tacho[27]->isChecked()) << "Poniżej limitów of driver 2";
    }
}

TEST(PrzedzOknoMoment, EveryTachographBoxIsOneBitBothWays)
{
    // box -> bit, as the dialog lists them: the four switches of a driver are flag bits, the
    // value boxes mask bits from 0 (driver 1) and from 15 (driver 2)
    const std::vector<std::tuple<int, bool, int>> cases = {
            {0, true, 0},    {1, true, 1},    {3, true, 3},    {4, false, 0},
            {5, false, 1},   {6, false, 2},   {9, false, 5},   {10, false, 6},
            {16, false, 12}, {17, true, 4},   {20, true, 7},   {21, false, 15},
            {22, false, 16}, {23, false, 17}, {27, false, 21}, {33, false, 27},
    };
    for (const auto &[box, flag, bit] : cases) {
        SCOPED_TRACE(box);
        const EV_RpPrzedDefMoment::TBitTacho b = EV_RpPrzedDefMoment::BitPola(box);
        EXPECT_EQ(b.flaga, flag);
        EXPECT_EQ(b.bit, bit);
        EV_RpPrzedDefMoment::TStanyTacho one{};
        one[std::size_t(box)] = true;
        // Started at -1 so that both outputs have to be written: one left untouched would fail the
        // check for 0 below.
        std::int32_t mask = -1, flags = -1;
        EV_RpPrzedDefMoment::CzytajStanyTacho(one, mask, flags);
        EXPECT_EQ(flag ? flags : mask, 1 << bit);
        EXPECT_EQ(flag ? mask : flags, 0);
        // The way back must set that one box and no other.
        EXPECT_EQ(EV_RpPrzedDefMoment::UstawStanyTacho(mask, flags), one);
    }
    // bits no box stands for are not shown and not kept
    EXPECT_EQ(EV_RpPrzedDefMoment::UstawStanyTacho((1 << 13) | (1 << 14) | (1 << 28), 1 << 8),
              EV_RpPrzedDefMoment::TStanyTacho{});
}

TEST(PrzedzOknoMoment, ThePeriodAndDriverKindsKeepTheirNameThroughOk)
{
    TempProgramFolder dir;
    Swiat swiat;
    // "Nocny" is not in the period list and "Dowolny" is not a driver's name from the service;
    // both must come through as text. The login condition also keeps its 4 and its "x".
    for (const auto &w : {warunek(11, 0, "Serwis"), warunek(12, 0, "Nocny"),
                          warunek(15, 4, "Nowak Jan", "x"), warunek(16, 0, "Dowolny")}) {
        SCOPED_TRACE(w.TP);
        TOEV_RpPrzedDefMoment d(nullptr, swiat.uslugi());
        d.Warunek = w;
        d.FormShow();
        d.Button1Click();
        // Opening and pressing "OK" with no edit must give back the very same record.
        EXPECT_EQ(d.Warunek, w);
    }
}

TEST(PrzedzOknoMoment, TheFieldsAndListsOfEachKind)
{
    TempProgramFolder dir;
    Swiat swiat;
    TOEV_RpPrzedDefMoment d(nullptr, swiat.uslugi());
    // The dialog has to be on screen, because isVisible is false for a child of a hidden window.
    d.show();
    struct Case
    {
        std::int32_t kind;
        // The label beside the list here, not the list's text as in the opening test.
        const char *opis;
        QStringList items;
        bool editable, listEnabled;
        const char *tresc;
        bool trescEnabled, refresh;
    };
    // Kind 20 is expected with the names of slot 1, as no other slot has been picked for it in
    // this dialog.
    const std::vector<Case> cases = {
            {1,
             "Nazwa wejścia:",
             {s("Drzwi"), s("Chłodnia"), s("Webasto")},
             false,
             true,
             "Treść:",
             false,
             true},
            {4, "Opis:", {}, true, false, "Obszar:", true, false},
            {5,
             "Informacja RQ1:",
             {s("Alarm"), s("Rozładunek")},
             false,
             true,
             "Treść:",
             true,
             false},
            {6, "Opis:", {}, true, false, "Próg [L]", true, false},
            {8, "Opis", {}, true, false, "Treść:", false, false},
            {11,
             "Nazwa okresu:",
             {s("Praca weekendowa"), s("Serwis")},
             true,
             true,
             "Treść:",
             false,
             false},
            {14, "", {}, true, false, "Treść:", false, false},
            {16,
             "Kierowca:",
             {s("Dowolny"), s("Nowak Jan"), s("KOWALSKI ADAM")},
             true,
             true,
             "Treść:",
             false,
             false},
            {17,
             "Minimalny czas trwania [min]",
             {},
             true,
             true,
             "Maksymalny czas trwania [min]",
             true,
             false},
            {20, "Kategoria:", {s("K1-a"), s("K1-b")}, false, true, "Treść:", false, false},
            {23, "Opis:", {}, true, false, "Korytarz:", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        // The kinds are switched in one dialog, so each click must also undo what the kind before
        // it set: kind 5 turns the list back on after kind 4 turned it off.
        d.Przycisk(c.kind)->click();
        EXPECT_FALSE(d.pTachoKier->isVisible());
        EXPECT_TRUE(d.cbOpis->isVisible());
        EXPECT_EQ(d.lOpis->text(), s(c.opis));
        EXPECT_EQ(pozycje(d.cbOpis), c.items);
        EXPECT_EQ(d.cbOpis->isEditable(), c.editable);
        EXPECT_EQ(d.cbOpis->isEnabled(), c.listEnabled);
        EXPECT_EQ(d.lTresc->text(), s(c.tresc));
        EXPECT_EQ(d.eTresc->isEnabled(), c.trescEnabled);
        EXPECT_EQ(d.bOdswiezOpisy->isEnabled(), c.refresh);
    }
    // The two tachograph kinds put the panel of boxes in place of the usual fields, so those must
    // be hidden and not just disabled.
    for (std::int32_t kind : {9, 10}) {
        SCOPED_TRACE(kind);
        d.Przycisk(kind)->click();
        EXPECT_TRUE(d.pTachoKier->isVisible());
        EXPECT_TRUE(d.pTachoKier->isEnabled());
        EXPECT_EQ(d.pTachoKier->x(), 165);
        // The list type is written out because the pointers are of different widget classes and no
        // common type can be deduced from the braces.
        for (QWidget *w : std::initializer_list<QWidget *>{d.lOpis, d.cbOpis, d.lTresc, d.eTresc,
                                                           d.bOdswiezOpisy})
            EXPECT_FALSE(w->isVisible());
    }
    // the slot beside a category kind refills the list only while its kind is checked
    d.Przycisk(19)->click();
    // Index 2 is slot 3.
    d.cbObszarInKAT->setCurrentIndex(2);
    EXPECT_EQ(pozycje(d.cbOpis), (QStringList{s("K3-a"), s("K3-b")}));
    // This combo belongs to kind 20 while kind 19 is checked, so the names of slot 3 must stay.
    d.cbObszarOutKat->setCurrentIndex(1);
    EXPECT_EQ(pozycje(d.cbOpis), (QStringList{s("K3-a"), s("K3-b")}));
}

TEST(PrzedzOknoMoment, AClickOnTheTextPicksAnAreaOrACorridor)
{
    TempProgramFolder dir;
    Swiat swiat;
    TOEV_RpPrzedDefMoment d(nullptr, swiat.uslugi());
    d.show();

    // The dialog is already open, so FormShow is called by hand to load the new condition.
    d.Warunek = warunek(3, 7);
    d.FormShow();
    swiat.obszar = std::nullopt; // cancelled picker: the area stays
    QTest::mouseClick(d.eTresc, Qt::LeftButton);
    EXPECT_EQ(d.eTresc->text(), s("Baza Łódź"));
    // The name and the id must stay together; a cleared id under an unchanged name would be stored
    // unnoticed.
    EXPECT_EQ(d.Warunek.ID, 7);
    swiat.obszar = std::pair{12, s("Magazyn Kutno")};
    QTest::mouseClick(d.eTresc, Qt::LeftButton);
    EXPECT_EQ(d.eTresc->text(), s("Magazyn Kutno"));
    d.Button1Click();
    // Only the id is stored. The name "Magazyn Kutno" is for display and leaves both texts of the
    // condition empty.
    EXPECT_EQ(d.Warunek, warunek(3, 12));

    d.Warunek = warunek(23, 3);
    d.FormShow();
    swiat.korytarz = {0, QString()}; // nothing chosen: no corridor any more
    QTest::mouseClick(d.eTresc, Qt::LeftButton);
    EXPECT_EQ(d.eTresc->text(), QString());
    // The pick changes the condition at the click, before "OK".
    EXPECT_EQ(d.Warunek.ID, 0);
    swiat.korytarz = {41, s("S8 Wrocław")};
    QTest::mouseClick(d.eTresc, Qt::LeftButton);
    d.Button1Click();
    EXPECT_EQ(d.Warunek, warunek(23, 41));

    // the other kinds pick nothing
    d.Warunek = warunek(6, 20);
    d.FormShow();
    // An area is on offer, so a picker opened by mistake would show up as 99 in the condition.
    swiat.obszar = std::pair{99, s("x")};
    QTest::mouseClick(d.eTresc, Qt::LeftButton);
    EXPECT_EQ(d.Warunek.ID, 20);
}
