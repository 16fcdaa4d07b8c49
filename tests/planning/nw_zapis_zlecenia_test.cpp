// The order editor's storing operations against an in-memory store: the number taken from the
// name the store answers, the files written into the temp folder and stored under the order's
// folders, the failures shown and never followed by success, the renames of a vehicle change,
// "Zapisz" with its arrival check, and the order templates.
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "orders/NW_Zlecenia.h"
#include "planning/NW_ZapisZlecenia.h"
#include "support/TestSupport.h"

#include <QDate>
#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// An in-memory store that numbers "*" names like the server, answers a name of the test's
// choosing when told, fails when told, and records renames.
class Magazyn : public TMagazynZlecen
{
public:
    int Wyslij(const QByteArray &folder, const QByteArray &nazwa, const QByteArray &dane,
               QByteArray &zapisana) override
    {
        // The call is recorded before the failure check, so a refused store still counts as an
        // attempt. AFailedStoreIsShownAndChangesNothing relies on this to see exactly one attempt,
        // the order's ini, with no preview after it.
        wyslane.emplace_back(folder, nazwa);
        if (blad)
            return blad;
        zapisana = nazwa;
        // Only the first '*' is replaced: "12-*.ini" with nastepny at 7 becomes "12-7.ini" and the
        // next number is 8. A name without '*' passes unchanged and uses up no number.
        if (const int g = zapisana.indexOf('*'); g >= 0)
            zapisana.replace(g, 1, QByteArray::number(nastepny++));
        // The test is for null, not for empty, so a default QByteArray means no override. It comes
        // after the numbering, and the data is filed under the overriding name.
        if (!odpowiedz.isNull())
            zapisana = odpowiedz;
        pliki[folder + '|' + zapisana] = dane;
        return 0;
    }
    int Pobierz(const QByteArray &folder, const QByteArray &nazwa, QByteArray &dane) override
    {
        auto it = pliki.find(folder + '|' + nazwa);
        if (it == pliki.end())
            return 404;
        dane = it->second;
        return 0;
    }
    int ZmienNazwe(const QByteArray &folder, const QByteArray &stara,
                   const QByteArray &nowa) override
    {
        // The rename is only recorded: pliki keeps the old key, so tests compare zmiany and not
        // the stored files. blad is not consulted, so a rename succeeds here even when stores
        // fail.
        zmiany.push_back({folder, stara, nowa});
        return 0;
    }
    QByteArray plik(const QByteArray &folder, const QByteArray &nazwa) const
    {
        auto it = pliki.find(folder + '|' + nazwa);
        return it == pliki.end() ? QByteArray() : it->second;
    }

    int blad = 0;
    int nastepny = 7;
    QByteArray odpowiedz; // when set, the name answered whatever was stored
    std::map<QByteArray, QByteArray> pliki;
    std::vector<std::pair<QByteArray, QByteArray>> wyslane;
    std::vector<std::vector<QByteArray>> zmiany;
};

using Komunikaty = std::vector<std::pair<QString, QString>>;

TDateTime chwila(int d, int h, int m = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(2026, 12, d), QTime(h, m)));
}

class ZapisZlecenia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The clock stands at 10:00 on 29 December, before the stages at 12:00 and 16:00, so the
        // arrival check passes by default and no result depends on the day the tests run.
        zapis.UstawZegar([] { return chwila(29, 10); });
        zapis.UstawPodpisStrony([this](const QString &p) { podpisy << p; });
        z.VehicleId = 12;
        z.DayFolder = QStringLiteral("261229");
        z.Name = QStringLiteral("Dostawa Łódź");
        dodajEtap(QStringLiteral("Załadunek"), chwila(29, 12));
        dodajEtap(QStringLiteral("Rozładunek"), chwila(29, 16));
    }
    void dodajEtap(const QString &nazwa, TDateTime przyjazd)
    {
        TNW_CommisionStage *s = z.AddStage(nazwa);
        s->Arrival = przyjazd;
        s->Address = QStringLiteral("Piotrkowska 1, Łódź");
    }
    QByteArray plikTemp(const char *nazwa) const
    {
        QFile f(folder.file(QStringLiteral("temp/") + QLatin1String(nazwa)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // zapis is declared last because members are constructed in order of declaration and its
    // initializer uses the ones above, folder.file() included. Moving one of them below it would
    // hand over an object not yet constructed.
    velmo::test::TempProgramFolder folder;
    TNW_Commision z;
    Magazyn magazyn;
    TCommDraftList niewyslane;
    // The order's place among the drafts in niewyslane, -1 when it is none of them. Tests set it
    // after zapis is constructed and zapis sees the change, so it is shared and not copied.
    int indeks = -1;
    Komunikaty komunikaty;
    QStringList podpisy;
    TZapisZlecenia zapis{z,
                         magazyn,
                         niewyslane,
                         indeks,
                         folder.file(QStringLiteral("temp")),
                         [this](const QString &t, const QString &p) {
                             komunikaty.emplace_back(t, p);
                         }};
};

} // namespace

TEST(ZapisZleceniaNumer, TheNumberIsTheIntegerBetweenTheFirstDashAndTheFirstDot)
{
    struct Przypadek
    {
        const char *nazwa;
        std::optional<std::int32_t> numer;
    };
    // The text before the dash is not checked, so "-5.ini" gives 5, and without a dot the number
    // runs to the end of the name. "12-3-4.ini" fails because "3-4" lies between the first dash
    // and the first dot, 99999999999 does not fit 32 bits, and 0 is refused because Uid 0 stands
    // for an order without a number.
    const Przypadek tabela[] = {
            {"12-7.ini", 7},     {"12-12345.ini", 12345},
            {"12-7", 7},         {"12-*.ini", {}},
            {"12.ini", {}},      {"12-.ini", {}},
            {"12-0.ini", {}},    {"12-7a.ini", {}},
            {"12-3-4.ini", {}},  {"", {}},
            {"-5.ini", 5},       {"12-99999999999.ini", {}},
            {"12-7.ini.bak", 7},
    };
    for (const Przypadek &p : tabela)
        EXPECT_EQ(TZapisZlecenia::NumerZNazwy(p.nazwa), p.numer) << p.nazwa;
}

TEST_F(ZapisZlecenia, ANewOrderIsNumberedFromTheStoredNameAndItsPreviewStored)
{
    ASSERT_TRUE(zapis.ZapiszZlecenie());
    ASSERT_GE(magazyn.wyslane.size(), 2u);
    EXPECT_EQ(magazyn.wyslane[0],
              std::make_pair(QByteArray("Zlecenia\\261229"), QByteArray("12-*.ini")));
    EXPECT_EQ(z.Uid, 7);
    EXPECT_EQ(z.CommisionNo, QStringLiteral("0007/261229"));
    EXPECT_EQ(z.OrderId, QStringLiteral("12-261229-7"));
    EXPECT_EQ(podpisy, QStringList{QStringLiteral("0007/261229")});
    EXPECT_TRUE(komunikaty.empty());

    // the ini stored is the temp file written before it, byte for byte
    const QByteArray ini = magazyn.plik("Zlecenia\\261229", "12-7.ini");
    ASSERT_FALSE(ini.isEmpty());
    EXPECT_EQ(plikTemp("zlec.ini"), ini);
    TNW_Commision odczyt;
    // The ini is stored in Windows-1250, so it is converted before parsing; the preview below is
    // UTF-8.
    odczyt.LoadFromText(velmo::fromCp1250(ini));
    EXPECT_EQ(odczyt.StageCount(), 2);
    EXPECT_EQ(odczyt.VehicleId, 12);

    // the preview already carries the number
    EXPECT_EQ(magazyn.wyslane[1],
              std::make_pair(QByteArray("ZleceniaPodglad\\261229"), QByteArray("12-7.xml")));
    const QByteArray podglad = magazyn.plik("ZleceniaPodglad\\261229", "12-7.xml");
    // The XML is built again from the order now numbered, so equality shows that the number was
    // set before the preview was written. In the other order the preview would be stored without
    // its number.
    EXPECT_EQ(podglad, z.BuildPreviewXML().toUtf8());
    EXPECT_EQ(plikTemp("zlec_podglad.xml"), podglad);
    EXPECT_TRUE(podglad.contains("NUMER=\"0007/261229\"")) << podglad.constData();

    // stored again under its own name, keeping its number
    ASSERT_TRUE(zapis.ZapiszZlecenie());
    // Entries 0 and 1 are the first save's ini and preview, so entry 2 is the second save's ini.
    // Its name has no '*', so the store hands out no new number.
    EXPECT_EQ(magazyn.wyslane[2].second, QByteArray("12-7.ini"));
    EXPECT_EQ(z.Uid, 7);
    EXPECT_EQ(magazyn.plik("Zlecenia\\261229", "12-7.ini"), plikTemp("zlec.ini"));
}

TEST_F(ZapisZlecenia, AFailedStoreIsShownAndChangesNothing)
{
    struct Przypadek
    {
        const char *co;
        int blad;
        const char *odpowiedz;
        std::int32_t uid; // 0: a new order
    };
    // A row with a nonzero blad is refused by the store; the others do store the data but answer a
    // name from which no number can be read. That is a failure even for an order that already has
    // number 5.
    const Przypadek tabela[] = {
            {"store refused, new order", 255, nullptr, 0},
            {"store refused, numbered order", 2, nullptr, 5},
            {"name without a number", 0, "12-*.ini", 0},
            {"name without a dash", 0, "12.ini", 0},
            {"numbered order, answer without a number", 0, "12-x.ini", 5},
    };
    for (const Przypadek &p : tabela) {
        SCOPED_TRACE(p.co);
        // The rows share one order, so the number is cleared first, and a row with uid 0 stays a
        // new order.
        z.ClearNumber();
        if (p.uid)
            z.SetNumber(p.uid);
        const QString numer = z.CommisionNo, id = z.OrderId;
        magazyn.blad = p.blad;
        magazyn.odpowiedz = p.odpowiedz ? QByteArray(p.odpowiedz) : QByteArray();
        magazyn.wyslane.clear();
        komunikaty.clear();
        podpisy.clear();

        EXPECT_FALSE(zapis.ZapiszZlecenie());
        EXPECT_EQ(komunikaty, (Komunikaty{{QStringLiteral("Błąd zapisu zlecenia"),
                                           QStringLiteral("Zlecenia")}}));
        EXPECT_EQ(z.Uid, p.uid);
        EXPECT_EQ(z.CommisionNo, numer);
        EXPECT_EQ(z.OrderId, id);
        EXPECT_TRUE(podpisy.isEmpty());
        // no preview follows a failed store
        ASSERT_EQ(magazyn.wyslane.size(), 1u);
        EXPECT_EQ(magazyn.wyslane[0].first, QByteArray("Zlecenia\\261229"));

        // "Zapisz" reports no success after it
        komunikaty.clear();
        // The fixture's arrivals pass the check, so this message comes from the store, and
        // comparing the whole list shows that no success message follows it.
        EXPECT_FALSE(zapis.Zapisz());
        EXPECT_EQ(komunikaty, (Komunikaty{{QStringLiteral("Błąd zapisu zlecenia"),
                                           QStringLiteral("Zlecenia")}}));
    }
}

TEST_F(ZapisZlecenia, ZapiszChecksTheArrivalsFirst)
{
    struct Przypadek
    {
        const char *co;
        TDateTime pierwszy, drugi;
        Komunikaty oczekiwane;
    };
    // Stage numbers in the messages count from 1. An arrival must be later than the one before it,
    // so 12:00 twice fails at stage 2. In the last row both arrivals are still ahead of the clock,
    // so it is their order alone that is refused.
    const Przypadek tabela[] = {
            {"in order",
             chwila(29, 12),
             chwila(29, 16),
             {{QStringLiteral("Zlecenie zapisane"), QString()}}},
            {"first stage in the past",
             chwila(29, 9),
             chwila(29, 16),
             {{QStringLiteral("Błędna data etapu nr 1"), QStringLiteral("Edytor zleceń")}}},
            {"equal arrivals",
             chwila(29, 12),
             chwila(29, 12),
             {{QStringLiteral("Błędna data etapu nr 2"), QStringLiteral("Edytor zleceń")}}},
            {"second before first",
             chwila(30, 12),
             chwila(29, 16),
             {{QStringLiteral("Błędna data etapu nr 2"), QStringLiteral("Edytor zleceń")}}},
    };
    for (const Przypadek &p : tabela) {
        SCOPED_TRACE(p.co);
        // With no number at the start of a row, a nonzero Uid afterwards shows that this row's
        // save went through.
        z.ClearNumber();
        z.Stage(0)->Arrival = p.pierwszy;
        z.Stage(1)->Arrival = p.drugi;
        magazyn.wyslane.clear();
        komunikaty.clear();
        const bool zapisano = zapis.Zapisz();
        EXPECT_EQ(komunikaty, p.oczekiwane);
        EXPECT_EQ(zapisano, !magazyn.wyslane.empty());
        EXPECT_EQ(zapisano, z.Uid != 0);
    }
}

TEST_F(ZapisZlecenia, UstawDzienIZapiszNumbersTheOrderUnderToday)
{
    // An older day is set on purpose: the first folder stored to is already today's, so the day
    // must be taken from the clock before the store and not after it.
    z.DayFolder = QStringLiteral("261201");
    ASSERT_TRUE(zapis.UstawDzienIZapisz());
    EXPECT_EQ(z.DayFolder, QStringLiteral("261229"));
    EXPECT_EQ(magazyn.wyslane[0].first, QByteArray("Zlecenia\\261229"));
    EXPECT_EQ(z.CommisionNo, QStringLiteral("0007/261229"));
}

TEST_F(ZapisZlecenia, AVehicleChangeRenamesBothFilesAndTheDraft)
{
    z.SetNumber(7);
    // Add follows SetNumber so that the draft holds number 7. The draft is a separate copy: below
    // it names vehicle 13 while the order still has 12.
    niewyslane.Add(z);
    indeks = 0;
    zapis.ZmienPojazdWPlikach(12, 13);
    const std::vector<std::vector<QByteArray>> oczekiwane = {
            {"Zlecenia\\261229", "12-7.ini", "13-7.ini"},
            {"ZleceniaPodglad\\261229", "12-7.xml", "13-7.xml"},
    };
    EXPECT_EQ(magazyn.zmiany, oczekiwane);
    // the draft names the new vehicle at once, though the order takes it only after this
    EXPECT_EQ(niewyslane.Draft(0).VehicleId, 13);
    EXPECT_EQ(niewyslane.Draft(0).Uid, 7);
    EXPECT_EQ(z.VehicleId, 12);

    // an order that is none of the drafts leaves the drafts alone
    indeks = -1;
    zapis.ZmienPojazdWPlikach(13, 14);
    EXPECT_EQ(niewyslane.Draft(0).VehicleId, 13);

    // the same vehicle again renames nothing
    magazyn.zmiany.clear();
    zapis.ZmienPojazdWPlikach(12, 12);
    EXPECT_TRUE(magazyn.zmiany.empty());

    // an order without a number has no files to rename
    z.ClearNumber();
    zapis.ZmienPojazdWPlikach(12, 13);
    EXPECT_TRUE(magazyn.zmiany.empty());
}

TEST_F(ZapisZlecenia, ATemplateLoadedIntoASentOrderStartsANewNumberedOne)
{
    // The template is saved before the loop replaces the order's stages and name, and is read back
    // at the end.
    const QString szablon = folder.file(QStringLiteral("szablon.ini"));
    ASSERT_TRUE(zapis.ZapiszSzablonZlecenia(szablon));

    TNW_Commision inny;
    inny.VehicleId = 12;
    inny.AddStage(QStringLiteral("Jeden"));
    inny.AddStage(QStringLiteral("Dwa"));
    inny.AddStage(QStringLiteral("Trzy"));
    inny.Name = QStringLiteral("Z szablonu");
    // Set so that the loads below show the flag being dropped. Vehicle 12 matches the order's own,
    // so no vehicle change mixes into these cases.
    inny.Route = true;
    ASSERT_TRUE(inny.SaveToFile(folder.file(QStringLiteral("trzy.ini"))));

    struct Przypadek
    {
        const char *co;
        bool wyslane;
        std::int32_t uid; // 0: never numbered
        const char *dzien;
        bool nowyNumer;
    };
    // Only the sent order gets a new number, under today's 261229. The unsent ones keep day 261220
    // and their number, or the lack of one, and store nothing.
    const Przypadek tabela[] = {
            {"sent order", true, 3, "261220", true},
            {"unsent numbered order", false, 3, "261220", false},
            {"unsent order never numbered", false, 0, "261220", false},
    };
    for (const Przypadek &p : tabela) {
        SCOPED_TRACE(p.co);
        z.DayFolder = QLatin1String(p.dzien);
        z.ClearNumber();
        if (p.uid)
            z.SetNumber(p.uid);
        z.SentToRQ = p.wyslane;
        magazyn.wyslane.clear();
        // Restarting at 9 makes the expected number the same whatever was stored before, and it
        // cannot be mistaken for the old number 3.
        magazyn.nastepny = 9;
        podpisy.clear();

        ASSERT_TRUE(zapis.WczytajSzablonZlecenia(folder.file(QStringLiteral("trzy.ini"))));
        EXPECT_EQ(z.StageCount(), 3);
        EXPECT_EQ(z.Name, QStringLiteral("Z szablonu"));
        EXPECT_FALSE(z.SentToRQ);
        EXPECT_FALSE(z.Route) << "a template brings no route points";
        if (p.nowyNumer) {
            ASSERT_FALSE(magazyn.wyslane.empty());
            EXPECT_EQ(magazyn.wyslane[0],
                      std::make_pair(QByteArray("Zlecenia\\261229"), QByteArray("12-*.ini")));
            EXPECT_EQ(z.DayFolder, QStringLiteral("261229"));
            EXPECT_EQ(z.CommisionNo, QStringLiteral("0009/261229"));
        } else {
            EXPECT_TRUE(magazyn.wyslane.empty());
            EXPECT_EQ(z.DayFolder, QLatin1String(p.dzien));
            EXPECT_EQ(z.Uid, p.uid);
            EXPECT_EQ(z.OrderId.isEmpty(), p.uid == 0) << "never number 0";
        }
        EXPECT_EQ(podpisy.value(podpisy.size() - 1), z.CommisionNo);
    }

    // the template saved first reads back as the order it was saved from
    TNW_Commision odczyt;
    ASSERT_TRUE(odczyt.LoadFromFile(szablon));
    EXPECT_EQ(odczyt.StageCount(), 2);
    EXPECT_EQ(odczyt.Name, QStringLiteral("Dostawa Łódź"));
}

TEST_F(ZapisZlecenia, ATemplateOfAnotherVehicleMovesTheNumberedOrdersFiles)
{
    TNW_Commision inny;
    inny.VehicleId = 40;
    inny.AddStage(QStringLiteral("Jeden"));
    const QString plik = folder.file(QStringLiteral("inny.ini"));
    ASSERT_TRUE(inny.SaveToFile(plik));
    z.SetNumber(7);
    niewyslane.Add(z);
    indeks = 0;

    // The order is not sent, so it keeps number 7 and its files are renamed from vehicle 12 to 40
    // instead of a new order being stored.
    ASSERT_TRUE(zapis.WczytajSzablonZlecenia(plik));
    EXPECT_EQ(z.VehicleId, 40);
    EXPECT_EQ(z.OrderId, QStringLiteral("40-261229-7"));
    ASSERT_EQ(magazyn.zmiany.size(), 2u);
    EXPECT_EQ(magazyn.zmiany[0],
              (std::vector<QByteArray>{"Zlecenia\\261229", "12-7.ini", "40-7.ini"}));
    EXPECT_EQ(niewyslane.Draft(0).VehicleId, 40);
}

TEST_F(ZapisZlecenia, TemplateFilesThatCannotBeReadOrWrittenAreFailures)
{
    // A sent order would get a new number from a successful load, so the unchanged order and the
    // empty store show that the missing file is noticed before anything is altered.
    z.SetNumber(7);
    z.SentToRQ = true;
    EXPECT_FALSE(zapis.WczytajSzablonZlecenia(folder.file(QStringLiteral("brak.ini"))));
    EXPECT_EQ(z.StageCount(), 2);
    EXPECT_TRUE(z.SentToRQ);
    EXPECT_EQ(z.Uid, 7);
    EXPECT_TRUE(magazyn.wyslane.empty());

    EXPECT_FALSE(zapis.ZapiszSzablonZlecenia(folder.file(QStringLiteral("brak/folder/s.ini"))));
    // The list is not cleared between the two calls, so its single entry belongs to the failed
    // save; the failed load showed no message.
    EXPECT_EQ(komunikaty,
              (Komunikaty{{QStringLiteral("Błąd zapisu zlecenia"), QStringLiteral("Zlecenia")}}));
    EXPECT_EQ(TZapisZlecenia::FolderSzablonow(QStringLiteral("/p/edycja/zlecenia")),
              QStringLiteral("/p/edycja/zlecenia/szablony_zlec"));
}
