// The calendar storage and "Terminarz pojazdów" apart from its form: the custom fields, the
// notifications and the delete hook; the event <-> record mapping, the loading, generating and
// group deleting flags through the storage, the series kept in the table, the deletions and the
// CSV file.
#include "core/Cp1250.h"
#include "fleet/Kalendarz.h"
#include "fleet/SerieSerwisowe.h"
#include "fleet/TerminarzPojazdowLogika.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QDate>
#include <QDir>

#include <gtest/gtest.h>

using namespace velmo::kalendarz;

namespace {

// TDateTime counts days, so the hour goes in as a fraction: 8 / 24 adds a third of a day. The
// default puts an event at 08:00, which the expected NAZWA and series dates below count on.
TDateTime tpDzien(int y, int m, int d, double godz = 8)
{
    return velmo::fromQDate(QDate(y, m, d)) + godz / 24;
}

// Members are destroyed in reverse order, so l goes before the scripted messages and the folder it
// works in.
struct TerminarzPojazdow : ::testing::Test
{
    velmo::test::TempProgramFolder folder;
    velmo::test::ScopedScriptedUi ui;
    QString katalog;
    std::unique_ptr<TTerminarzPojazdowLogika> l;

    void SetUp() override
    {
        katalog = folder.path() + QStringLiteral("BazyXML/");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a folder
        // that could not be made.
        ASSERT_TRUE(QDir().mkpath(katalog));
        nowa();
    }
    // Stands for a restart of the program: a new logic object over the same folder. The old object
    // is destroyed by the assignment, so event and record pointers taken before the call must not
    // be used after it.
    void nowa()
    {
        l = std::make_unique<TTerminarzPojazdowLogika>(katalog);
        // Set before Utworz, so that the names are at hand for whatever Utworz loads.
        l->NazwaPojazduZSN = [](std::int32_t sn) { return QStringLiteral("Pojazd %1").arg(sn); };
        l->Utworz({{100001, QStringLiteral("Scania")}, {100002, QStringLiteral("MAN")}});
    }
    // The callback f runs before Wstaw, so the insert handler already sees the complete event.
    // seria() depends on this, because its series is generated during the insert. The returned
    // pointer belongs to the calendar and lasts until the event is deleted or nowa() is called.
    TZdarzenie *wstaw(const QString &temat, TDateTime start, std::int32_t sn = 100001,
                      const std::function<void(TZdarzenie &)> &f = {})
    {
        auto z = l->Kalendarz.NoweZdarzenie();
        z->Start = start;
        z->Temat = temat;
        z->Zasob = sn;
        z->Etykieta = QColor(255, 0, 0);
        z->UstawPole(QStringLiteral("KosztTyp"), QStringLiteral("PLN"));
        // The default f is an empty std::function, which tests false; calling it would throw.
        if (f)
            f(*z);
        return l->Kalendarz.Wstaw(std::move(z));
    }
    // A series by odometer every 15000 km up to 60000, monthly from 2024-03-01 08:00.
    TZdarzenie *seria()
    {
        // The steps give 15000, 30000, 45000 and 60000 km, one a month from March to June 2024.
        // The event inserted here is the first of the four.
        return wstaw(QStringLiteral("Przegląd"), tpDzien(2024, 3, 1), 100001, [](TZdarzenie &z) {
            z.UstawPole(QStringLiteral("Cykliczny"), true);
            z.UstawPole(QStringLiteral("LicznikWykonania"), 15000);
            z.UstawPole(QStringLiteral("IntervalType"), 3);
            z.UstawPole(QStringLiteral("Interval_time"), velmo::serie::PakujKrok(1, 2));
            z.UstawPole(QStringLiteral("Interval_lkm"), 15000);
            z.UstawPole(QStringLiteral("FinishLkm"), 60000);
            z.UstawPole(QStringLiteral("GroupStartTime"), tpDzien(2024, 3, 1, 0));
            z.UstawPole(QStringLiteral("GroupEndTime"), tpDzien(2024, 3, 1, 0));
        });
    }
    // Keeps the order in which Wg returns the events, so the comparisons below check the order of
    // the series as well as its counters.
    std::vector<std::int32_t> liczniki(std::int32_t grupa) const
    {
        std::vector<std::int32_t> v;
        for (TZdarzenie *z : l->Kalendarz.Wg(QStringLiteral("GrupaCykliczna"), grupa))
            v.push_back(z->PoleInt(QStringLiteral("LicznikWykonania")));
        return v;
    }
};

} // namespace

TEST(KalendarzMagazyn, FieldsNotificationsAndTheDeleteHook)
{
    TKalendarzMagazyn m;
    m.DodajPole(QStringLiteral("LicznikWykonania"), TypPola::Calkowite);
    std::vector<QString> log;
    m.OnWstawione = [&](TZdarzenie &) { log.push_back(QStringLiteral("insert")); };
    m.OnZmienione = [&](TZdarzenie &) { log.push_back(QStringLiteral("modify")); };
    // Captured by reference, so the test can change the hook's answer between two deletions
    // without setting a new hook.
    bool obsluz = true;
    m.OnUsuwanie = [&](TZdarzenie &, bool &o) {
        log.push_back(QStringLiteral("delete"));
        // The second parameter is the hook's answer: true means the deletion was dealt with here,
        // and the storage then keeps the event and Usun returns false.
        o = obsluz;
    };
    int sygnaly = 0;
    QObject::connect(&m, &TKalendarzMagazyn::zmienione, [&] { ++sygnaly; });

    auto n = m.NoweZdarzenie();
    n->UstawPole(QStringLiteral("licznikwykonania"), 500); // names without regard to case
    n->UstawPole(QStringLiteral("Nieznane"), 1);           // an unknown name writes nothing
    EXPECT_FALSE(n->Pole(QStringLiteral("Nieznane")).isValid());
    // After the move n is empty; z is the way to reach the event from here on.
    TZdarzenie *z = m.Wstaw(std::move(n));
    EXPECT_EQ(z->PoleInt(QStringLiteral("LICZNIKWYKONANIA")), 500);
    m.Zmien(z);
    EXPECT_FALSE(m.Usun(z)); // taken as handled: the event stays
    EXPECT_EQ(m.Liczba(), 1);
    obsluz = false;
    EXPECT_TRUE(m.Usun(z));
    EXPECT_EQ(m.Liczba(), 0);
    // The hook is asked on both attempts, so "delete" is logged twice although one event was
    // removed.
    EXPECT_EQ(log, (std::vector<QString>{"insert", "modify", "delete", "delete"}));

    // many changes, one repaint
    sygnaly = 0;
    // The two inserts inside this pair must add up to one signal. The counter is cleared just
    // before, because the insert, change and deletion above may have raised it.
    m.PoczatekZmian();
    m.Wstaw(m.NoweZdarzenie());
    m.Wstaw(m.NoweZdarzenie());
    m.KoniecZmian();
    EXPECT_EQ(sygnaly, 1);

    // only the shown resources' events are in a period
    m.DodajZasob(7, QStringLiteral("A"), false);
    // One of the two new events is moved to resource 7, so showing that resource brings the count
    // to 1 and not 2.
    m.Zdarzenie(0)->Zasob = 7;
    EXPECT_TRUE(m.WOkresie(-1, 1).empty());
    m.UstawWidocznosc(7, true);
    EXPECT_EQ(m.WOkresie(-1, 1).size(), 1u);
}

TEST_F(TerminarzPojazdow, InsertModifyAndDeleteReachTheTableAndTheWindowsOwnChangesAreNotTheUsers)
{
    TZdarzenie *z = wstaw(QStringLiteral("Wymiana oleju"), tpDzien(2024, 5, 6));
    // Entries made here are numbered downwards from -1, so the next one gets -2. Negative numbers
    // cannot meet those of exported entries, which are positive.
    EXPECT_EQ(z->PoleInt(QStringLiteral("XID")), -1);
    // SN comes from the event's Zasob, and the vehicle's name from the NazwaPojazduZSN callback
    // set in nowa().
    EXPECT_EQ(z->PoleInt(QStringLiteral("SN")), 100001);
    EXPECT_EQ(z->PoleTekst(QStringLiteral("Pojazd")), QStringLiteral("Pojazd 100001"));
    ASSERT_EQ(l->Tabela.LiczbaRekordow(), 1);
    const TRekBXML_GrafikPoj &r = *l->Tabela.Rekord(0);
    // The table stores the label by name: wstaw gives the colour (255, 0, 0), and the record gets
    // the name belonging to it.
    EXPECT_EQ(r.S_ET, QStringLiteral("przegląd"));
    // wstaw sets no length, so this is the one hour a new event starts with, in minutes.
    EXPECT_EQ(r.I_CT, 60);
    EXPECT_EQ(r.NAZWA, QStringLiteral("2024-05-06 08:00:00;Wymiana oleju"));
    EXPECT_EQ(wstaw(QStringLiteral("Drugi"), tpDzien(2024, 5, 7))->PoleInt(QStringLiteral("XID")),
              -2);

    // modified: written into its record found by XID
    z->Temat = QStringLiteral("Wymiana oleju i filtrów");
    z->UstawPole(QStringLiteral("PowiadSMS"), true);
    z->UstawPole(QStringLiteral("PowiadSMSWyslano"), true);
    l->Kalendarz.Zmien(z);
    TRekBXML_GrafikPoj *rz = l->RekordWgXID(-1);
    ASSERT_NE(rz, nullptr);
    EXPECT_EQ(rz->S_AK, QStringLiteral("Wymiana oleju i filtrów"));
    // Two check boxes share one number: 0 is no SMS, 1 is an SMS asked for, 2 is asked for and
    // already sent. Both boxes are on here.
    EXPECT_EQ(rz->I_DS, 2);

    // what the file holds comes back at the next start, and loading writes nothing
    nowa();
    // z, r and rz are dangling after nowa(). If loading ran the insert handler as for a user's
    // entry, the table would hold more than the two records read from the file.
    ASSERT_EQ(l->Kalendarz.Liczba(), 2);
    EXPECT_EQ(l->Tabela.LiczbaRekordow(), 2);
    EXPECT_TRUE(l->Kalendarz.Zdarzenie(0)->PoleBool(QStringLiteral("PowiadSMS")));

    // a never-exported deletion: gone locally, nothing asked of the server
    ASSERT_TRUE(l->Kalendarz.Usun(l->Kalendarz.Zdarzenie(0)));
    EXPECT_EQ(l->Tabela.LiczbaRekordow(), 1);
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(TerminarzPojazdow, ARecordOfNoLengthShowsAsOneHourAndLabelsGoByName)
{
    // A separate table object on the same folder writes the file behind the logic's back; the
    // logic sees it only after nowa() reads it.
    TOBXML_GrafikPoj t(nullptr, katalog);
    auto r = t.NowyRekord();
    r->SN = 100002;
    r->DATA = tpDzien(2024, 6, 1);
    r->XID = 15;
    r->I_CT = 0;
    // A name outside the label list is not an error: the event falls back to the grey of "inne".
    r->S_ET = QStringLiteral("nieznana");
    r->I_DM = 1;
    t.Dodaj(std::move(r));
    auto r2 = t.NowyRekord();
    r2->SN = 100002;
    r2->DATA = tpDzien(2024, 6, 2);
    r2->XID = 16;
    r2->I_CT = 90;
    r2->S_ET = QStringLiteral("hamulce");
    t.Dodaj(std::move(r2));
    ASSERT_TRUE(t.Zapisz());
    nowa();
    ASSERT_EQ(l->Kalendarz.Liczba(), 2);
    const TZdarzenie *a = l->Kalendarz.Zdarzenie(0);
    EXPECT_DOUBLE_EQ(a->Czas, 1.0 / 24);
    EXPECT_EQ(a->Etykieta, QColor(192, 192, 192)); // "inne"
    EXPECT_TRUE(a->PoleBool(QStringLiteral("PowiadMail")));
    EXPECT_FALSE(a->PoleBool(QStringLiteral("PowiadMailWyslano")));
    // Lengths are kept in minutes in the record and in days in the event: 90 / 1440 = 0.0625 of a
    // day.
    EXPECT_DOUBLE_EQ(l->Kalendarz.Zdarzenie(1)->Czas, 90 / 1440.0);
    EXPECT_EQ(l->Kalendarz.Zdarzenie(1)->Etykieta, QColor(255, 255, 0));

    // the grid: booleans as "Tak" / "Nie"
    TTerminarzSiatkaModel m(*l);
    // The tester checks the model on its signals as long as it lives, so it is attached before the
    // choice of vehicles changes the rows from 0 to 2.
    QAbstractItemModelTester tester(&m);
    EXPECT_EQ(m.rowCount(), 0); // no vehicle chosen yet
    l->UstawWybranePojazdy({100002});
    EXPECT_EQ(l->OpisWyboru(), QStringLiteral("Ilość wybranych: 1"));
    ASSERT_EQ(m.rowCount(), 2);
    EXPECT_EQ(m.headerData(14, Qt::Horizontal, Qt::DisplayRole).toString(),
              QStringLiteral("Powiadamiaj mailem"));
    EXPECT_EQ(m.index(0, 14).data().toString(), QStringLiteral("Tak"));
    EXPECT_EQ(m.index(0, 16).data().toString(), QStringLiteral("Nie"));
    EXPECT_EQ(m.index(1, 4).data().toString(), QStringLiteral("hamulce"));

    // an exported entry is deleted on the server at once; a failed deletion is told
    ASSERT_TRUE(l->Kalendarz.Usun(l->Kalendarz.Zdarzenie(0)));
    ASSERT_EQ(ui->messages().size(), 1);
    // Just the beginning is compared; the rest of the message is left open, as it depends on how
    // the attempt failed.
    EXPECT_TRUE(ui->messages()[0].startsWith(QStringLiteral("Błąd usunięcia z serwera ")));
    // The failed server deletion does not bring the entry back here: the table goes from two
    // records to one.
    EXPECT_EQ(l->Tabela.LiczbaRekordow(), 1);
}

TEST_F(TerminarzPojazdow, ASeriesIsGeneratedKeptAndDeletedWhole)
{
    TZdarzenie *z = seria();
    // The group number is written back into the event that started the series, so it can be read
    // from the pointer the insert returned.
    const std::int32_t g = z->PoleInt(QStringLiteral("GrupaCykliczna"));
    EXPECT_EQ(g, 1);
    EXPECT_EQ(l->NastepnaGrupa(), 2);
    EXPECT_EQ(liczniki(g), (std::vector<std::int32_t>{15000, 30000, 45000, 60000}));
    ASSERT_EQ(l->Tabela.LiczbaRekordow(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(l->Tabela.Rekord(i)->I_GC, 1);
        // Generated occurrences get local numbers like entries typed in by hand, which is why the
        // deletion at the end has nothing to send.
        EXPECT_LT(l->Tabela.Rekord(i)->XID, 0);
    }
    // Both flags must be down again once the insert returns, or the user's next change would be
    // taken for one of the window's own.
    EXPECT_FALSE(l->Generowanie);
    EXPECT_FALSE(l->StopPoZapisie);

    // loading rebuilds the series data from the records
    nowa();
    // The counter is not lost with the old object: group 1 is in the file, so the next free number
    // is 2 and a new series cannot join the old one.
    EXPECT_EQ(l->NastepnaGrupa(), 2);
    std::vector<TZdarzenie *> w = l->Kalendarz.Wg(QStringLiteral("GrupaCykliczna"), 1);
    ASSERT_EQ(w.size(), 4u);
    // The values agree with the stored counters: 30000 - 15000 gives the step of 15000, and the
    // last occurrence stands at 60000.
    EXPECT_EQ(w[2]->PoleInt(QStringLiteral("Interval_lkm")), 15000);
    EXPECT_EQ(w[2]->PoleInt(QStringLiteral("FinishLkm")), 60000);
    EXPECT_EQ(w[2]->PoleInt(QStringLiteral("IntervalType")), 3);
    EXPECT_TRUE(w[2]->PoleBool(QStringLiteral("Cykliczny")));

    // the editor raised the finish on the third: two more, at the same time of day
    w[2]->UstawPole(QStringLiteral("FinishLkm"), 90000);
    // The flag tells the change handler what the editor altered, so it must be set before Zmien.
    // Here it asks for the missing occurrences: 60000 + 15000 = 75000, then 90000, which is the
    // new finish.
    w[2]->UstawPole(QStringLiteral("ModificationFlag"), velmo::serie::kFinishLkmWiecej);
    l->Kalendarz.Zmien(w[2]);
    EXPECT_EQ(liczniki(1), (std::vector<std::int32_t>{15000, 30000, 45000, 60000, 75000, 90000}));
    EXPECT_EQ(l->Tabela.LiczbaRekordow(), 6);
    // The sixth occurrence lies five months after 1 March, so on 1 August, still at the 08:00 of
    // the first.
    EXPECT_EQ(l->Kalendarz.Wg(QStringLiteral("GrupaCykliczna"), 1).back()->Start,
              tpDzien(2024, 8, 1));
    // Cleared once handled, so that a later Zmien of the same event does not repeat the extension.
    EXPECT_EQ(w[2]->PoleInt(QStringLiteral("ModificationFlag")), 0);

    // a common field changed on one reaches every record of the series
    w = l->Kalendarz.Wg(QStringLiteral("GrupaCykliczna"), 1);
    w[1]->UstawPole(QStringLiteral("KosztUslugi"), QStringLiteral("450,00"));
    // With this flag the cost set on the second occurrence is copied to the others; the loop below
    // checks the table's records, not the events.
    w[1]->UstawPole(QStringLiteral("ModificationFlag"), velmo::serie::kPolaWspolne);
    l->Kalendarz.Zmien(w[1]);
    for (int i = 0; i < l->Tabela.LiczbaRekordow(); ++i)
        EXPECT_EQ(l->Tabela.Rekord(i)->S_KU, QStringLiteral("450,00"));

    // deleting any occurrence deletes the series; none of it was exported, nothing is sent
    l->Kalendarz.Usun(w[3]);
    EXPECT_EQ(l->Kalendarz.Liczba(), 0);
    EXPECT_EQ(l->Tabela.LiczbaRekordow(), 0);
    EXPECT_FALSE(l->UsuwanieGrupowe);
    EXPECT_TRUE(ui->messages().isEmpty());
}

TEST_F(TerminarzPojazdow, CsvColumnsInOrderWithSemicolonsReplacedInTexts)
{
    EXPECT_TRUE(l->TekstCSV().isEmpty()); // an empty table, an empty file
    // Both texts carry the column separator. Left as it is, "1;5" would fill two columns and push
    // the rest of the row to the right, so it is written as "1,5".
    wstaw(QStringLiteral("Hamulce; przód"), tpDzien(2024, 5, 6), 100002, [](TZdarzenie &z) {
        z.UstawPole(QStringLiteral("LicznikWykonania"), 120000);
        z.UstawPole(QStringLiteral("KosztUslugi"), QStringLiteral("1;5"));
    });
    const QList<QByteArray> linie = l->TekstCSV().split('\n');
    // Header, one row and the empty piece after the last line feed. Splitting at the line feed
    // leaves the carriage return at the end of each line, hence the \r in the expected texts.
    ASSERT_EQ(linie.size(), 3);
    EXPECT_EQ(linie[0], "Unik;SN;Data;Licznik;Motogodziny;PrzypomijPrzed_h;PrzypomijPrzed_km;"
                        "PrzypomijPrzed_mth;Akcja;CzasTrwania_min;PowtarzajCo;Mail;SMS;"
                        "StanPowiadMail;StanPowiadSMS;StanWykonania;Info;Koszt;KosztTyp;Etykieta;"
                        "GrupaCykliczna\r");
    // The file is in code page 1250, so the expected row is converted before comparing bytes. PLN
    // and the label come from wstaw, 60 is the default length, and the last 0 means no series.
    EXPECT_EQ(linie[1], velmo::toCp1250(QStringLiteral(
                                "-1;100002;2024-05-06 08:00:00;120000;0;0;0;0;Hamulce, przód;60;0;;;"
                                "0;0;0;;1,5;PLN;przegląd;0\r")));
    const QString plik = folder.file(QStringLiteral("t.csv"));
    ASSERT_TRUE(l->ZapiszCSV(plik));
    EXPECT_EQ(folder.read(QStringLiteral("t.csv")), l->TekstCSV());
}
