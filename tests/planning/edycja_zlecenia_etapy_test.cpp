// The stage editing of the order editor, headless: the checks of the notification lists, the
// stage list's operations with the order map's script calls, showing and writing back a stage,
// the address search, the clients, the attachments' limit and the remembered entries.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "maps/KontenerNagrywajacy.h"
#include "planning/EdycjaZleceniaTestSupport.h"
#include "planning/NW_EdycjaZleceniaEtapy.h"
#include "planning/NW_EdycjaZleceniaLogika.h"
#include "planning/NW_EdycjaZleceniaMapy.h"
#include "support/TestSupport.h"

#include <QDate>

#include <gtest/gtest.h>

#include <map>

namespace {

// What the stage view was last given.
struct ShownStage
{
    QString caption, message, title, address, clientText, email, phone;
    // Neither a row nor the -1 of an empty client box, so a box that was never set can be told
    // from one that was emptied.
    int client = -2;
    QDate day;
    QTime time;
    // Stays empty until the view is given a tolerance, which does not happen for a stage whose
    // tolerance is 0.
    std::optional<QTime> tolerance;
    QStringList emails, sms, files, clients;
    int shownAlarms = 0, clearedAlarms = 0;
    // These two keep every call in order and not just the last value, so that a test can find a
    // missing or an extra one.
    std::vector<bool> editing;
    std::vector<int> focus;
};

class EdycjaZleceniaEtapy : public ::testing::Test
{
protected:
    // The editor receives the store, the services and the address of the bridge, so all of them,
    // and the clock the services read, must be declared before it in the class.
    EdycjaZleceniaEtapy()
        : editor(store, services(), &bridge)
    {}

    void SetUp() override
    {
        bridge.PobierzOknoStrony();
        editor.UtworzFolderEdycji();
        // Each pair is the name shown to the user and the internal name, which a new stage takes
        // as its IntName.
        editor.TypyEtapow = {{QStringLiteral("Załadunek"), QStringLiteral("ZALADUNEK")},
                             {QStringLiteral("Rozładunek"), QStringLiteral("ROZLADUNEK")}};
        TNW_EdycjaZleceniaLogika::Widok &e = editor.widok;
        // the grid: focusing a row raises the focus change, as the list's view does
        e.fokusEtapu = [this](int row) {
            // The row is recorded first and then passed on to the stage logic. The lambda looks up
            // stages when it is called, so no focus may be raised before stages is made further
            // down.
            shown.focus.push_back(row);
            stages->FokusZmieniony(row);
        };
        e.wlaczEdycje = [this](bool on) {
            shown.editing.push_back(on);
        };
        TNW_EdycjaZleceniaEtapy::Uslugi u;
        // The list is read at the time of the call: a test fills clients first and then calls
        // WczytajKlientow.
        u.wczytajKlientow = [this] {
            return clients;
        };
        editor.Mapy().uslugi.autouzupelnianie = [] {
            return false;
        };
        stages = std::make_unique<TNW_EdycjaZleceniaEtapy>(editor, u);
        // The hooks replace the window's controls. Each only records what it was given, so a test
        // can compare shown with the stage, and none of them calls back into the logic the way a
        // real control might.
        TNW_EdycjaZleceniaEtapy::Widok &w = stages->widok;
        w.podpisOkna = [this](const QString &t) {
            shown.caption = t;
        };
        w.wiadomosc = [this](const QString &t) {
            shown.message = t;
        };
        w.tytul = [this](const QString &t) {
            shown.title = t;
        };
        w.adres = [this](const QString &t) {
            shown.address = t;
        };
        w.klient = [this](int i, const QString &t) {
            shown.client = i;
            shown.clientText = t;
        };
        w.klienci = [this](const QStringList &l) {
            shown.clients = l;
        };
        w.przyjazd = [this](const QDate &d, const QTime &t) {
            shown.day = d;
            shown.time = t;
        };
        w.tolerancja = [this](const QTime &t) {
            shown.tolerance = t;
        };
        w.email = [this](const QString &t) {
            shown.email = t;
        };
        w.telefon = [this](const QString &t) {
            shown.phone = t;
        };
        w.listaEmail = [this](const QStringList &l) {
            shown.emails = l;
        };
        w.listaSMS = [this](const QStringList &l) {
            shown.sms = l;
        };
        w.zalaczniki = [this](const QStringList &l) {
            shown.files = l;
        };
        w.pokazAlarmy = [this](const TNW_CommisionStage &) {
            ++shown.shownAlarms;
        };
        w.wyczyscAlarmy = [this] {
            ++shown.clearedAlarms;
        };
    }

    TNW_EdycjaZleceniaLogika::Uslugi services()
    {
        TNW_EdycjaZleceniaLogika::Uslugi u;
        u.listaPlikow = [](const QByteArray &, const QByteArray &, QList<QByteArray> &) {
            return 0;
        };
        u.funkcjaAktywna = [](int) {
            return true;
        };
        // The clock is read anew at each call, so the current time is whatever the fixture holds
        // at that moment.
        u.teraz = [this] {
            return clock;
        };
        return u;
    }

    // An order of `n` stages "S0".., each with its own address, the first one focused.
    void order(int n)
    {
        // The stages are added directly to the order, so no addMarker script and no entry in the
        // remembered titles comes from here. Distinct titles and addresses make it visible which
        // stage moved or is shown.
        for (int i = 0; i < n; ++i) {
            TNW_CommisionStage *s = editor.Zlecenie.AddStage(QStringLiteral("Załadunek"));
            s->Title = QStringLiteral("S%1").arg(i);
            s->Address = QStringLiteral("Adres %1").arg(i);
        }
        // The focus is set in the logic and not through the view hook, so shown.focus stays empty.
        // The scripts this focus sends are then cleared, and a test starts with neither.
        stages->FokusZmieniony(0);
        bridge.WyczyscSkrypty();
    }

    QStringList titles() const
    {
        QStringList t;
        for (const auto &s : editor.Zlecenie.Stages)
            t << s->Title;
        return t;
    }

    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    velmo::test::edycja::MagazynWPamieci store;
    // 09:30 on 10 March 2026. The time of day is there to show that a new stage takes only the
    // date.
    TDateTime clock = velmo::fromQDate(QDate(2026, 3, 10)) + 9.5 / 24;
    TKontenerNagrywajacy bridge;
    // Members are destroyed in reverse order: stages, which works on the editor, goes first, then
    // the editor, and only then the bridge and the store it uses.
    TNW_EdycjaZleceniaLogika editor;
    std::vector<velmo::zlecenia::TKlientZlecenia> clients;
    std::unique_ptr<TNW_EdycjaZleceniaEtapy> stages;
    ShownStage shown;
};

} // namespace

// The checks run in a fixed order. Exactly nine characters get "48" in front, whatever they are,
// so "60123456a" becomes "4860123456a" and is then refused for its letter. Digits are checked
// before the length: "+48601234567" has twelve characters but is refused for the plus. What is
// left must have eleven digits. An empty number is accepted.
TEST(EdycjaZleceniaEtapyChecks, PhoneNumbersNeedElevenDigitsAndNineGetTheCountryCode)
{
    namespace z = velmo::zlecenia;
    const struct
    {
        const char *typed, *after;
        QString refusal;
    } cases[] = {
            {"", "", QString()},
            {"601234567", "48601234567", QString()},
            {"48601234567", "48601234567", QString()},
            {"0048601234567", "0048601234567", z::kTelefonZaDlugi},
            {"601-234-567", "601-234-567", z::kTelefonTylkoCyfry},
            {"6012345678", "6012345678", z::kTelefonZaKrotki},
            {"60123456a", "4860123456a", z::kTelefonTylkoCyfry}, // nine characters, not digits
            {"+48601234567", "+48601234567", z::kTelefonTylkoCyfry},
            {"48 601 234 5", "48 601 234 5", z::kTelefonTylkoCyfry},
    };
    for (const auto &c : cases) {
        // SprawdzTelefon changes its argument in place, so n holds the number with its country
        // code after the call. A refused number with another length than nine comes back as it was
        // typed.
        QString n = QString::fromLatin1(c.typed);
        EXPECT_EQ(z::SprawdzTelefon(n), c.refusal) << c.typed;
        EXPECT_EQ(n, QString::fromLatin1(c.after)) << c.typed;
    }
    EXPECT_EQ(z::kTelefonZaDlugi, QStringLiteral("Numer tefefonu jest za długi"));

    const struct
    {
        const char *address;
        bool refused;
    } emails[] = {{"", false},
                  {"jan.kowalski.example.pl", true},
                  {"jan@example.pl", false},
                  {"@", false}};
    // An empty address is accepted, and otherwise the cases turn on the presence of "@" alone.
    for (const auto &e : emails)
        EXPECT_EQ(z::SprawdzEmail(QString::fromLatin1(e.address)),
                  e.refused ? QStringLiteral("Błędny adres email") : QString())
                << e.address;
}

TEST_F(EdycjaZleceniaEtapy, ARefusedAddressNeverReachesTheStageAndTheUserIsToldWhy)
{
    order(1);
    const TNW_CommisionStage *s = editor.Zlecenie.Stage(0);
    EXPECT_FALSE(stages->DodajEmail(QStringLiteral("biuro.example.pl")));
    EXPECT_FALSE(stages->DodajTelefon(QStringLiteral("601-234-567")));
    EXPECT_FALSE(stages->DodajTelefon(QStringLiteral("6012345678")));
    EXPECT_TRUE(s->NotifyEmail.isEmpty());
    EXPECT_TRUE(s->NotifySMS.isEmpty());
    // Each of the three refusals gives one message, in the order of the calls. The email message
    // carries the window's caption, while the phone messages have none.
    const auto m = ui->callsOf(QStringLiteral("message"));
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m[0].text, QStringLiteral("Błędny adres email"));
    EXPECT_EQ(m[0].caption, QStringLiteral("Edycja zlecenia"));
    EXPECT_EQ(m[1].text, QStringLiteral("Numer telefonu może zawierać tylko cyfry"));
    EXPECT_EQ(m[1].caption, QString());
    EXPECT_EQ(m[2].text, QStringLiteral("Numer telefonu jest za krótki"));

    // nine digits: the box shows the eleven, the stage and its list get them, and they are
    // remembered for the next time
    EXPECT_TRUE(stages->DodajTelefon(QStringLiteral("601234567")));
    EXPECT_TRUE(stages->DodajEmail(QStringLiteral("biuro@example.pl")));
    EXPECT_EQ(shown.phone, QStringLiteral("48601234567"));
    EXPECT_EQ(s->NotifySMS, QStringList{QStringLiteral("48601234567")});
    EXPECT_EQ(shown.sms, s->NotifySMS);
    EXPECT_EQ(s->NotifyEmail, QStringList{QStringLiteral("biuro@example.pl")});

    // a selected entry edited into a refused value keeps its old value
    EXPECT_FALSE(stages->ZmianaTelefonu(0, QStringLiteral("60123")));
    EXPECT_EQ(s->NotifySMS, QStringList{QStringLiteral("48601234567")});
    // A changed number goes through the same check as a new one: nine digits get the country code,
    // and the result replaces entry 0 instead of being added after it.
    EXPECT_TRUE(stages->ZmianaTelefonu(0, QStringLiteral("501234567")));
    EXPECT_EQ(s->NotifySMS, QStringList{QStringLiteral("48501234567")});
    stages->UsunEmail(0);
    EXPECT_TRUE(s->NotifyEmail.isEmpty());
    EXPECT_TRUE(shown.emails.isEmpty());
}

// The new focus is the row before the removed one but not below 0, so 2 gives 1 and 0 stays 0.
// With no stage left the focus is -1 and editing is switched off.
TEST_F(EdycjaZleceniaEtapy, RemovingAStageFocusesTheOneBeforeOrEndsTheEditing)
{
    const struct
    {
        const char *what;
        int stages, focused;
        QStringList left;
        std::vector<int> focus;
        std::vector<bool> editing;
    } cases[] = {
            {"the only stage", 1, 0, {}, {-1}, {false}},
            {"stage 0 of three", 3, 0, {"S1", "S2"}, {0}, {}},
            {"the last of three", 3, 2, {"S0", "S1"}, {1}, {}},
    };
    for (const auto &c : cases) {
        editor.Zlecenie.ClearStages();
        // What the previous case recorded is dropped, since focus and editing collect every call.
        shown = {};
        order(c.stages);
        // Focusing a stage selects its marker on the map, so the scripts have to be cleared once
        // more before the removal is measured.
        stages->FokusZmieniony(c.focused);
        bridge.WyczyscSkrypty();
        stages->UsunEtap();
        EXPECT_EQ(titles(), c.left) << c.what;
        EXPECT_EQ(shown.focus, c.focus) << c.what;
        EXPECT_EQ(shown.editing, c.editing) << c.what;
        ASSERT_FALSE(bridge.Skrypty().isEmpty()) << c.what;
        // The marker is removed first and by its old index, because the selection that follows
        // counts without it. For the last of three the page gets removeMarker(2),
        // selectedMarker(1) and showMarker(1).
        EXPECT_EQ(bridge.Skrypty().front(),
                  QStringLiteral("g_markers.removeMarker(%1)").arg(c.focused))
                << c.what;
        if (c.left.isEmpty()) {
            // With no stage left there is nothing to select, so the removal is the only script and
            // the current stage is null.
            EXPECT_EQ(editor.BiezacyEtap, nullptr) << c.what;
            EXPECT_EQ(bridge.Skrypty().size(), 1) << c.what;
        } else {
            // the newly focused stage is shown and its marker selected
            const int f = c.focus.back();
            ASSERT_EQ(editor.BiezacyEtap, editor.Zlecenie.Stage(f)) << c.what;
            EXPECT_EQ(shown.title, c.left[f]) << c.what;
            EXPECT_EQ(bridge.Skrypty().mid(1),
                      (QStringList{QStringLiteral("g_markers.selectedMarker(%1)").arg(f),
                                   QStringLiteral("g_markers.showMarker(%1)").arg(f)}))
                    << c.what;
        }
    }
    // nothing focused: nothing removed
    editor.Zlecenie.ClearStages();
    order(2);
    // Row -1 means that no stage is focused, so the removal must leave both the order and the page
    // alone.
    stages->FokusZmieniony(-1);
    stages->UsunEtap();
    EXPECT_EQ(editor.Zlecenie.StageCount(), 2);
    EXPECT_TRUE(bridge.Skrypty().isEmpty());
}

// The dragged stage is the one focused when the drag starts. A row is accepted if it exists and is
// not that stage's own, so with three stages and row 2 dragged only 0 and 1 are left.
TEST_F(EdycjaZleceniaEtapy, ADragTakesOnlyAnotherStagesRowAndTheDropMovesItThere)
{
    order(3);
    stages->FokusZmieniony(2);
    stages->StartPrzeciagania();
    const struct
    {
        int row;
        bool accepted;
    } over[] = {{0, true}, {1, true}, {2, false}, {-1, false}, {3, false}};
    for (const auto &o : over)
        EXPECT_EQ(stages->PrzeciaganieNad(o.row), o.accepted) << o.row;

    bridge.WyczyscSkrypty();
    stages->UpuszczenieNa(0);
    // S2 is taken out and put in at row 0, which pushes S0 and S1 down by one. The two do not swap
    // places.
    EXPECT_EQ(titles(), (QStringList{"S2", "S0", "S1"}));
    EXPECT_EQ(shown.focus.back(), 0);
    EXPECT_EQ(editor.BiezacyEtap, editor.Zlecenie.Stage(0));
    EXPECT_EQ(shown.title, QStringLiteral("S2"));
    // The page moves its marker before the selection, so that index 0 already means the moved
    // stage when it is selected.
    EXPECT_EQ(bridge.Skrypty(),
              (QStringList{"g_markers.moveMarkers(2, 0)", "g_markers.selectedMarker(0)",
                           "g_markers.showMarker(0)"}));
    // Both indexes go back to -1 after a drop. This is what makes the next drop, with no drag
    // started, do nothing.
    EXPECT_EQ(stages->IndeksPrzeciaganego, -1);
    EXPECT_EQ(stages->IndeksDocelowy, -1);

    // a drop without a drag under way moves nothing
    bridge.WyczyscSkrypty();
    stages->UpuszczenieNa(1);
    EXPECT_EQ(titles(), (QStringList{"S2", "S0", "S1"}));
    EXPECT_TRUE(bridge.Skrypty().isEmpty());
}

// Adding runs through the view hook, unlike the stages made by order(), so focus and editing are
// recorded here. The remembered titles are connected first, since the stage's title is stored
// among them.
TEST_F(EdycjaZleceniaEtapy, ANewStageTakesItsTypeTheClearedControlsAndItsMarker)
{
    stages->PodlaczPodpowiedzi(TNW_EdycjaZleceniaEtapy::Podpowiedzi::Tytuly,
                               QStringLiteral("edycja\\zlecenia\\titles.txt"));
    // The same type is added twice, which lets the titles file prove that a repeated entry is
    // written once.
    stages->DodajEtap(QStringLiteral("Rozładunek"));
    stages->DodajEtap(QStringLiteral("Rozładunek"));
    ASSERT_EQ(editor.Zlecenie.StageCount(), 2);
    const TNW_CommisionStage *s = editor.Zlecenie.Stage(1);
    EXPECT_EQ(editor.BiezacyEtap, s);
    EXPECT_EQ(s->IntName, QStringLiteral("ROZLADUNEK"));
    EXPECT_EQ(s->Title, QStringLiteral("Rozładunek"));
    // The clock says 09:30, but the arrival is midnight of that day.
    EXPECT_DOUBLE_EQ(s->Arrival, velmo::fromQDate(QDate(2026, 3, 10)));
    // A tolerance is a fraction of a day, so multiplying by 1440 gives minutes. The comparison is
    // approximate because 30 / 1440 has no exact binary form.
    EXPECT_NEAR(s->Tolerance * 1440, 30, 1e-6);
    EXPECT_EQ(shown.focus, (std::vector<int>{0, 1}));
    EXPECT_EQ(shown.editing, (std::vector<bool>{true, true}));
    EXPECT_EQ(shown.title, QStringLiteral("Rozładunek"));
    EXPECT_EQ(shown.tolerance, QTime(0, 30));
    // For each stage the marker is added before it is selected, as its index does not exist on the
    // page until then.
    EXPECT_EQ(bridge.Skrypty(),
              (QStringList{"g_markers.addMarker()", "g_markers.selectedMarker(0)",
                           "g_markers.showMarker(0)", "g_markers.addMarker()",
                           "g_markers.selectedMarker(1)", "g_markers.showMarker(1)"}));
    // the type's name is remembered once among the titles
    EXPECT_EQ(folder.read(QStringLiteral("edycja/zlecenia/titles.txt")),
              velmo::toCp1250(QStringLiteral("Rozładunek")) + "\r\n");
    // another type chosen in the list's column: its name becomes the title, remembered too
    stages->TypEtapuZmieniony(QStringLiteral("Załadunek"));
    // The pointer taken before still leads to the same stage: a change of type alters the stage in
    // place.
    EXPECT_EQ(s->Title, QStringLiteral("Załadunek"));
    EXPECT_EQ(shown.title, QStringLiteral("Załadunek"));
    EXPECT_EQ(stages->Info(TNW_EdycjaZleceniaEtapy::Podpowiedzi::Tytuly).Lista,
              (QStringList{"Rozładunek", "Załadunek"}));
}

TEST_F(EdycjaZleceniaEtapy, ShowingAStageKeepsAClientThatIsGoneAndAToleranceOfZero)
{
    // The id comes first, then the name and the corners of the area as x, y, x, y. The ids 12 and
    // 15 differ from the list rows 0 and 1, so a mix-up of the two would be noticed.
    clients = {{12, QStringLiteral("Magazyn Poznań"), 16.8, 52.3, 17.0, 52.5},
               {15, QStringLiteral("Hurtownia Łódź"), 19.4, 51.7, 19.6, 51.8}};
    stages->WczytajKlientow();
    EXPECT_EQ(shown.clients, (QStringList{"Magazyn Poznań", "Hurtownia Łódź"}));
    order(3);
    TNW_CommisionStage *a = editor.Zlecenie.Stage(1);
    a->ClientId = 15;
    a->Tolerance = 45 / 1440.0;
    // 14 * 60 + 5 = 845 minutes, written as a part of the day, which has to come back as 14:05.
    a->Arrival = velmo::fromQDate(QDate(2026, 3, 11)) + (14 * 60 + 5) / 1440.0;
    TNW_CommisionStage *b = editor.Zlecenie.Stage(2);
    b->ClientId = 77; // an area since removed
    b->Tolerance = 0;
    a->SetMessageText(QStringLiteral("Rampa 4\r\nDzwonić"));

    // The order of the rows matters: row 1 puts 0:45 into the box, and row 2, with a tolerance of
    // 0, has to leave it there. Client 77 is not in the list, so the box is emptied with index -1.
    const struct
    {
        int row, client;
        const char *clientText;
        std::optional<QTime> tolerance;
    } cases[] = {
            {1, 1, "Hurtownia Łódź", QTime(0, 45)},
            {2, -1, "", QTime(0, 45)}, // the box keeps what it showed
    };
    for (const auto &c : cases) {
        stages->FokusZmieniony(c.row);
        EXPECT_EQ(shown.client, c.client) << c.row;
        EXPECT_EQ(shown.clientText, QString::fromUtf8(c.clientText)) << c.row;
        EXPECT_EQ(shown.tolerance, c.tolerance) << c.row;
    }
    // The emptied client box was not written back to the stage.
    EXPECT_EQ(b->ClientId, 77);
    stages->FokusZmieniony(1);
    EXPECT_EQ(shown.day, QDate(2026, 3, 11));
    EXPECT_EQ(shown.time, QTime(14, 5));
    EXPECT_EQ(shown.message, QStringLiteral("Rampa 4\r\nDzwonić"));
    EXPECT_EQ(shown.caption, QStringLiteral("Adres 1"));
    // Rows 1, 2 and 1 were shown here, and each time the stage's alarms must be shown as well.
    EXPECT_GE(shown.shownAlarms, 3);
    // The flag has to be down again after a stage was shown, otherwise later edits by the user
    // would be ignored.
    EXPECT_FALSE(stages->Wczytywanie);

    // while a stage is shown the handlers write nothing
    stages->Wczytywanie = true;
    // With the flag up, the title and tolerance handlers act as if the controls were being filled
    // by the program, so the stage keeps S1 and 45 minutes.
    stages->ZmianaTytulu(QStringLiteral("X"));
    stages->ZmianaTolerancji(QTime(1, 0));
    stages->Wczytywanie = false;
    EXPECT_EQ(a->Title, QStringLiteral("S1"));
    EXPECT_NEAR(a->Tolerance * 1440, 45, 1e-6);
}

TEST_F(EdycjaZleceniaEtapy, SavingTheStageWritesEveryControlAtOnce)
{
    clients = {{12, QStringLiteral("Magazyn Poznań"), 16.8, 52.3, 17.0, 52.5}};
    stages->WczytajKlientow();
    order(1);
    velmo::zlecenia::TPolaEtapu p;
    p.Wiadomosc = QStringLiteral("Rampa 4\nDzwonić");
    p.Tytul = QStringLiteral("Odbiór");
    p.Adres = QStringLiteral("Poznań, ul. Głogowska 218");
    // A row of the loaded client list and not an id: row 0 is stored as client id 12.
    p.KlientIndeks = 0;
    p.KlientTekst = QStringLiteral("Magazyn Poznań");
    p.Dzien = QDate(2026, 3, 12);
    p.Godzina = QTime(7, 30);
    p.Tolerancja = QTime(1, 15);
    stages->ZapiszEtap(p);
    const TNW_CommisionStage *s = editor.Zlecenie.Stage(0);
    // the memo's line ends become the message's stored CR LF form
    EXPECT_EQ(s->Message, QStringLiteral("Rampa 4&#13;&#10;Dzwonić"));
    EXPECT_EQ(s->Title, p.Tytul);
    EXPECT_EQ(s->Address, p.Adres);
    EXPECT_EQ(s->ClientId, 12);
    EXPECT_EQ(s->ClientName, p.KlientTekst);
    // The date and the time come from two controls and are joined in one value: 7:30 is 450
    // minutes after midnight.
    EXPECT_NEAR((s->Arrival - velmo::fromQDate(QDate(2026, 3, 12))) * 1440, 450, 1e-6);
    EXPECT_NEAR(s->Tolerance * 1440, 75, 1e-6);
    // Without a chosen row the stage loses its client, unlike when it is merely shown with a
    // client that is gone.
    p.KlientIndeks = -1;
    stages->ZapiszEtap(p);
    EXPECT_EQ(s->ClientId, -1);
}

// Typed text asks the page for predictions, unless it is empty or equal to the stage's address. A
// chosen suggestion places the marker at once. Quotes in the text are escaped, as it ends up
// inside a quoted script string.
TEST_F(EdycjaZleceniaEtapy, TheAddressSearchAsksThePageOnlyForNewTypedTexts)
{
    order(2);
    stages->FokusZmieniony(1);
    const struct
    {
        const char *what;
        int map;
        const char *text;
        int item; // -1 typed, -2 Enter
        QStringList scripts;
    } cases[] = {
            {"typed",
             0,
             "Łódź, ul. \"Zielona\" 5",
             -1,
             {"getPredictions(\"Łódź, ul. \\\"Zielona\\\" 5\")"}},
            {"the stage's own address", 0, "Adres 1", -1, {}},
            {"emptied", 0, "", -1, {}},
            {"a suggestion chosen",
             0,
             "Łódź, Piotrkowska 12",
             0,
             {"g_markers.markerFromAddress(1,\"Łódź, Piotrkowska 12\")"}},
            {"Enter on the PTV map", 0, "Łódź", -2, {}},
            {"Enter on the Google map", 1, "Łódź", -2, {"g_markers.markerFromAddress(1,\"Łódź\")"}},
    };
    // The cases run on one stage in turn. The second expects no script for "Adres 1", so the text
    // typed in the first must not have become the stage's address.
    for (const auto &c : cases) {
        editor.RodzajMapy = c.map;
        bridge.WyczyscSkrypty();
        const QString t = QString::fromUtf8(c.text);
        // Enter has its own handler, and it places a marker only with map kind 1. With kind 0 it
        // sends nothing.
        if (c.item == -2)
            stages->EnterAdresu(t);
        else
            stages->ZmianaAdresu(t, c.item);
        EXPECT_EQ(bridge.Skrypty(), c.scripts) << c.what;
        // Changes of the text also go to the window's caption, even when the page is not asked.
        if (c.item != -2) {
            EXPECT_EQ(shown.caption, t) << c.what;
        }
    }
}

TEST_F(EdycjaZleceniaEtapy, AChosenClientPlacesTheMarkerInTheMiddleOfItsArea)
{
    // The corners are given with the larger values first, so the middle must not depend on their
    // order: (17.0 + 16.8) / 2 = 16.9 and (52.5 + 52.3) / 2 = 52.4. The area lists x before y,
    // while the script takes the latitude first.
    clients = {{12, QStringLiteral("Magazyn Poznań"), 17.0, 52.5, 16.8, 52.3}};
    stages->WczytajKlientow();
    order(2);
    stages->FokusZmieniony(1);
    bridge.WyczyscSkrypty();
    stages->ZmianaKlienta(0, QStringLiteral("Magazyn Poznań"));
    TNW_CommisionStage *s = editor.Zlecenie.Stage(1);
    EXPECT_EQ(s->ClientId, 12);
    EXPECT_EQ(bridge.Skrypty(),
              QStringList{QStringLiteral("g_markers.markerFromLatLng(1,52.400000, 16.900000)")});

    EXPECT_EQ(s->ClientName, QStringLiteral("Magazyn Poznań"));
    // The choice is also noted in the editor, apart from the client id and name stored in the
    // stage.
    EXPECT_TRUE(editor.KlientWybrany);

    // while a stage is shown the box's change chooses nothing
    bridge.WyczyscSkrypty();
    stages->Wczytywanie = true;
    stages->ZmianaKlienta(0, QStringLiteral("Magazyn Poznań"));
    stages->Wczytywanie = false;
    // Index -1 is an empty box and places no marker, even with the flag down again.
    stages->ZmianaKlienta(-1, QString());
    EXPECT_TRUE(bridge.Skrypty().isEmpty());
}

// The limit is 512 * 1024 = 524288 bytes and is itself still allowed. A file that cannot be opened
// gets a message of its own, and neither refusal changes the stage's list.
TEST_F(EdycjaZleceniaEtapy, APictureUpToHalfAMebibyteIsAttachedAndOneByteMoreIsRefused)
{
    order(1);
    const struct
    {
        const char *name;
        qsizetype size; // -1: no such file
        bool added;
        QString message;
    } cases[] = {
            {"a.jpg", 524288, true, {}},
            {"b.jpg", 524289, false, velmo::zlecenia::kZaDuzyZalacznik},
            {"none.jpg", -1, false, QStringLiteral("Nie można otworzyć pliku ")},
    };
    QStringList expected;
    for (const auto &c : cases) {
        const QString n = QString::fromLatin1(c.name);
        if (c.size >= 0) {
            // The file must really exist here, or the size cases would end in the message for a
            // missing file.
            ASSERT_TRUE(folder.write(n, QByteArray(c.size, 'x')));
        }
        ui->clear();
        EXPECT_EQ(stages->DodajZalacznik(folder.file(n)), c.added) << c.name;
        if (c.added)
            expected << folder.file(n);
        const QStringList m = ui->messages();
        if (c.message.isEmpty()) {
            EXPECT_TRUE(m.isEmpty()) << c.name;
        } else {
            // Only the beginning is compared, so a message may go on after the expected words.
            EXPECT_TRUE(m.size() == 1 && m[0].startsWith(c.message)) << c.name;
        }
    }
    EXPECT_EQ(editor.Zlecenie.Stage(0)->Files, expected);
    EXPECT_EQ(shown.files, expected);
    stages->UsunZalacznik(0);
    EXPECT_TRUE(editor.Zlecenie.Stage(0)->Files.isEmpty());
}

TEST_F(EdycjaZleceniaEtapy, RememberedEntriesAreReadFromTheirFileAndEachNewOneAppendedOnce)
{
    using P = TNW_EdycjaZleceniaEtapy::Podpowiedzi;
    // The blank line is skipped when the file is read. It is also missing from the content
    // expected further down, after a new entry has been stored.
    ASSERT_TRUE(folder.write(QStringLiteral("edycja/zlecenia/emails.txt"),
                             "a@example.pl\r\n\r\nb@example.pl\r\n"));
    stages->PodlaczPodpowiedzi(P::Emaile, QStringLiteral("edycja\\zlecenia\\emails.txt"));
    EXPECT_EQ(stages->Info(P::Emaile).Lista, (QStringList{"a@example.pl", "b@example.pl"}));
    // An entry already in the list, an empty one and the repeated last one add nothing, so four
    // calls store one new line. The file is in code page 1250, which is why the expected bytes are
    // converted.
    for (const char *v : {"b@example.pl", "", "łódź@example.pl", "łódź@example.pl"})
        stages->ZapamietajPodpowiedz(P::Emaile, QString::fromUtf8(v));
    EXPECT_EQ(folder.read(QStringLiteral("edycja/zlecenia/emails.txt")),
              "a@example.pl\r\nb@example.pl\r\n"
                      + velmo::toCp1250(QStringLiteral("łódź@example.pl")) + "\r\n");
    // a missing file gives an empty list and is made with the first entry
    stages->PodlaczPodpowiedzi(P::Telefony, QStringLiteral("edycja\\zlecenia\\phoneNumbers.txt"));
    EXPECT_TRUE(stages->Info(P::Telefony).Lista.isEmpty());
    stages->ZapamietajPodpowiedz(P::Telefony, QStringLiteral("48601234567"));
    EXPECT_EQ(folder.read(QStringLiteral("edycja/zlecenia/phoneNumbers.txt")), "48601234567\r\n");
}

// On saving, each line gets CR LF, the last one too. On loading, the final line end is dropped and
// the one between the lines becomes the stored form &#13;&#10;, so a template comes back without
// an extra empty line.
TEST_F(EdycjaZleceniaEtapy, AMessageTemplateFillsTheMemoAndTheStage)
{
    order(1);
    ASSERT_TRUE(stages->ZapiszWiadomosc(folder.file(QStringLiteral("w.txt")),
                                        QStringLiteral("Wjazd od ul. Polnej\nRampa 2")));
    EXPECT_EQ(folder.read(QStringLiteral("w.txt")), "Wjazd od ul. Polnej\r\nRampa 2\r\n");
    ASSERT_TRUE(stages->WczytajWiadomosc(folder.file(QStringLiteral("w.txt"))));
    EXPECT_EQ(editor.Zlecenie.Stage(0)->Message,
              QStringLiteral("Wjazd od ul. Polnej&#13;&#10;Rampa 2"));
    EXPECT_FALSE(stages->WczytajWiadomosc(folder.file(QStringLiteral("brak.txt"))));
    // The single message comes from the file that does not exist; the save and the load before it
    // were silent.
    EXPECT_EQ(ui->messages().size(), 1);
}
