// The document manager's data side against a scripted server: the vehicle box, the list and its
// order, the read marks of "QLDTDokumentyRead.txt", "Zapisz jako" and opening a picture.
#include "messaging/KomRQ1_Pliki.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "server/ZrodloPojazdow.h"
#include "support/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>

using velmo::test::ScopedScriptedUi;
using velmo::test::TempProgramFolder;

namespace {

// The server's document store: answer lines per serial number text ("" for all) and files by
// their full request name.
struct SerwerDokumentow
{
    // Keyed by the text the manager sends, so an entry under "" answers just the request for all
    // vehicles and says nothing about a single one.
    std::map<QByteArray, QList<QByteArray>> listy;
    int statusListy = 200;
    std::map<QByteArray, QByteArray> pliki;
    int statusPliku = 200;
    QList<QByteArray> zapytaniaList;
    // Each entry is the request name and the location number passed with it. Failed fetches are
    // recorded too, so an empty list proves that nothing was asked.
    QList<std::pair<QByteArray, int>> pobrania;
};

// Drives the manager without a window. The scripted services read serwer, wybranyPlik and the
// status fields when they are called, so a test can change the server's behaviour after the
// manager has been built and its list loaded.
class DocumentManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmo::ustawZrodloPojazdow(
                std::make_shared<velmo::ListaPojazdowZrodlo>(std::vector<velmo::TDanePojazdu>{
                        pojazd(10234, QStringLiteral("Żuk ŁDZ 1")),
                        pojazd(555, QStringLiteral("Zebra WX 2")),
                        pojazd(777, QStringLiteral("actros")),
                        pojazd(888, QStringLiteral("Zebra WX 2")),
                }));
    }
    void TearDown() override { velmo::ustawZrodloPojazdow(nullptr); }

    static velmo::TDanePojazdu pojazd(std::int32_t sn, const QString &nazwa)
    {
        velmo::TDanePojazdu p;
        p.SN = sn;
        // Id differs from SN, so code that mixes the two up finds no vehicle: 556 is nobody's
        // serial number here.
        p.Id = sn + 1;
        p.Nazwa = nazwa;
        return p;
    }

    TKomRQ1_Pliki::TUslugi uslugi()
    {
        TKomRQ1_Pliki::TUslugi u;
        u.listaDokumentow = [this](QByteArrayView sn, QList<QByteArray> &linie) {
            serwer.zapytaniaList.append(sn.toByteArray());
            // operator[] adds an empty list for a number that was not scripted, so such a request
            // succeeds with no documents instead of failing.
            linie = serwer.listy[sn.toByteArray()];
            return serwer.statusListy;
        };
        u.pobierzPlik = [this](const QByteArray &plik, int lok, QByteArray &dane) {
            serwer.pobrania.append({plik, lok});
            // A failing status leaves dane untouched, as there is no file content to hand over.
            if (serwer.statusPliku != 200)
                return serwer.statusPliku;
            dane = serwer.pliki[plik];
            return 200;
        };
        u.nazwaPojazdu = [](std::int32_t sn) {
            const auto v = velmo::zrodloPojazdow()->PojazdWgSN(sn);
            // A serial number the source does not know still gets a name, for example "Brak:4242",
            // which takes part in the sorting like any other.
            return v ? v->Nazwa : QStringLiteral("Brak:") + QString::number(sn);
        };
        u.wybierzPlikZapisu = [this](const QString &nazwa) {
            presety.append(nazwa);
            // Empty until a test sets it, and an empty path stands for a cancelled dialog.
            return wybranyPlik;
        };
        u.folderTabel = folder.path();
        u.folderProgramu = folder.path();
        return u;
    }

    // A manager as the panel opens it: the box filled, the vehicle chosen, the list loaded.
    std::unique_ptr<TKomRQ1_Pliki> otworz(std::int32_t sn)
    {
        auto m = std::make_unique<TKomRQ1_Pliki>(uslugi());
        // The order matters: IndeksPojazdu looks the number up in the filled box, and Odswiez asks
        // for the vehicle that Wybrany points at. The result of Odswiez is dropped here, so a test
        // of a failing list calls it again itself.
        m->WypelnijPojazdy();
        m->SNWybrany = sn;
        m->Wybrany = m->IndeksPojazdu(sn);
        m->Odswiez();
        return m;
    }

    static QStringList pliki(const TKomRQ1_Pliki &m)
    {
        QStringList r;
        // Gives for example "555 b_240305090000.jpg-", with "+" for read and "-" for unread. The
        // time field is not part of the text, so two documents that differ just in time look alike
        // and need a check of Czas.
        for (const auto &d : m.Dokumenty)
            r.append(QString::number(d->SN) + u' ' + d->Plik + (d->Przeczytany ? u'+' : u'-'));
        return r;
    }

    TempProgramFolder folder;
    ScopedScriptedUi ui;
    SerwerDokumentow serwer;
    QStringList presety;
    QString wybranyPlik;
};

} // namespace

TEST_F(DocumentManager, TheVehicleBoxListsAllThenTheNamesByteWiseWithTheirNumbers)
{
    TKomRQ1_Pliki m(uslugi());
    m.WypelnijPojazdy();
    // cp1250: "Z" 0x5A < "a" 0x61 < "Ż" 0xAF; two vehicles of one name keep the base's order
    EXPECT_EQ(m.NazwyPojazdow,
              (QStringList{QStringLiteral("Wszystkie"), QStringLiteral("Zebra WX 2"),
                           QStringLiteral("Zebra WX 2"), QStringLiteral("actros"),
                           QStringLiteral("Żuk ŁDZ 1")}));
    // Runs parallel to NazwyPojazdow: position 0 holds 0 for "Wszystkie", and 555 stays ahead of
    // 888 as in the source, though their names are equal.
    EXPECT_EQ(m.SNPojazdow, (std::vector<std::int32_t>{0, 555, 888, 777, 10234}));
    struct Case
    {
        std::int32_t sn;
        int indeks;
    };
    // Zero, negative and unknown numbers fall back to 0, the entry for all vehicles. 888 gives 2
    // and not 1, which shows that the lookup goes by number: by name it would stop at 555.
    for (const Case c : {Case{0, 0}, Case{-3, 0}, Case{4242, 0}, Case{888, 2}, Case{10234, 4}}) {
        SCOPED_TRACE(c.sn);
        EXPECT_EQ(m.IndeksPojazdu(c.sn), c.indeks);
    }
}

TEST_F(DocumentManager, TheListTakesDokValuesOnlyAndAFailedListShowsTheStatus)
{
    // Two of the six lines survive: DOW and INNE are other tags, serial number 0 names no vehicle,
    // and the 555 line lacks its third field. The unknown vehicle 4242 is kept.
    serwer.listy[""] = {
            "<DOK>10234;240305143000;foto_240305143000.jpg</DOK>",
            "<DOW>10234;240305143000;10234_plan_00000000_00_240305143000.pdf</DOW>",
            "<DOK>0;240305143000;zero_240305143000.jpg</DOK>",
            "<DOK>555;240305143000</DOK>",
            "<INNE>x</INNE>",
            "<DOK>4242;240306080000;skan_240306080000.pdf</DOK>",
    };
    auto m = otworz(0);
    EXPECT_EQ(serwer.zapytaniaList, QList<QByteArray>{""}) << "all vehicles: an empty SN";
    ASSERT_EQ(m->Dokumenty.size(), 2u);
    // Both documents are unread, so the names decide: "B" is 0x42 in cp1250 and "Ż" is 0xAF, which
    // puts the fallback name first.
    EXPECT_EQ(m->Dokumenty[0]->NazwaPojazdu, QStringLiteral("Brak:4242"));
    EXPECT_EQ(m->Dokumenty[1]->NazwaPojazdu, QStringLiteral("Żuk ŁDZ 1"));
    EXPECT_EQ(m->Dokumenty[1]->Czas, Robocze::TekstXMLNaDataCzas("240305143000"));
    EXPECT_TRUE(ui->messages().isEmpty());

    serwer.statusListy = 211;
    // The failure comes after a good load on purpose of the check below: the old documents must
    // go, or the grid would show another choice's list under the vehicle now chosen.
    m->Wybrany = m->IndeksPojazdu(10234);
    EXPECT_FALSE(m->Odswiez());
    EXPECT_EQ(serwer.zapytaniaList.last(), QByteArray("10234"));
    EXPECT_TRUE(m->Dokumenty.empty());
    ASSERT_EQ(ui->callsOf(QStringLiteral("message")).size(), 1);
    EXPECT_EQ(ui->callsOf(QStringLiteral("message"))[0].text, QStringLiteral("Wystąpił błąd: 211"));
    EXPECT_EQ(ui->callsOf(QStringLiteral("message"))[0].caption, QStringLiteral("Uwaga"));
}

TEST_F(DocumentManager, UnreadComeFirstThenByVehicleNameThenNewestFirst)
{
    serwer.listy[""] = {
            "<DOK>10234;240305100000;a_240305100000.jpg</DOK>",
            "<DOK>555;240305090000;b_240305090000.jpg</DOK>",
            "<DOK>10234;240305120000;c_240305120000.jpg</DOK>",
            "<DOK>555;240305110000;d_240305110000.jpg</DOK>",
            "<DOK>777;240301000000;e_240301000000.jpg</DOK>",
    };
    // The marks hit the newer document of 555 and of 10234. Both drop below the unread ones, so
    // the read state outranks the time, and e of 1 March stands before a of 5 March because the
    // vehicle name outranks it too.
    ASSERT_TRUE(folder.write(QStringLiteral("QLDTDokumentyRead.txt"),
                             "555;240305110000;d_240305110000.jpg\r\n"
                             "10234;240305120000;c_240305120000.jpg\r\n"));
    auto m = otworz(0);
    EXPECT_EQ(pliki(*m), (QStringList{QStringLiteral("555 b_240305090000.jpg-"),
                                      QStringLiteral("777 e_240301000000.jpg-"),
                                      QStringLiteral("10234 a_240305100000.jpg-"),
                                      QStringLiteral("555 d_240305110000.jpg+"),
                                      QStringLiteral("10234 c_240305120000.jpg+")}));
}

TEST_F(DocumentManager, ReadMarksNeedTheExactNumberTimeAndNameAndAChosenVehicleOnlyItsOwn)
{
    // The first two differ just in their time field, the third has another vehicle, and the fourth
    // repeats the third exactly.
    const QList<QByteArray> lista{
            "<DOK>10234;240305143000;foto_240305143000.jpg</DOK>",
            "<DOK>10234;240305150000;foto_240305143000.jpg</DOK>",
            "<DOK>555;240305143000;foto_240305143000.jpg</DOK>",
            "<DOK>555;240305143000;foto_240305143000.jpg</DOK>",
    };
    serwer.listy[""] = lista;
    serwer.listy["555"] = lista; // a server that answers more than asked
    // Two of the five marks match. The first fits the 15:00 document and the last, without a line
    // end, one of the two equal 555 documents. Of the others, one differs in letter case, one is a
    // second off and one has an unreadable number.
    ASSERT_TRUE(folder.write(QStringLiteral("QLDTDokumentyRead.txt"),
                             "10234;240305150000;foto_240305143000.jpg\r\n"
                             "10234;240305143000;FOTO_240305143000.jpg\r\n"
                             "10234;240305143001;foto_240305143000.jpg\r\n"
                             "zle;240305143000;foto_240305143000.jpg\r\n"
                             "555;240305143000;foto_240305143000.jpg"));
    auto wszystkie = otworz(0);
    EXPECT_EQ(pliki(*wszystkie), (QStringList{QStringLiteral("555 foto_240305143000.jpg-"),
                                              QStringLiteral("10234 foto_240305143000.jpg-"),
                                              QStringLiteral("555 foto_240305143000.jpg+"),
                                              QStringLiteral("10234 foto_240305143000.jpg+")}))
            << "one mark marks the first of two equal documents only";
    // pliki() cannot tell the two 10234 documents apart, so the time proves that the mark went to
    // the one of 15:00.
    EXPECT_EQ(wszystkie->Dokumenty[3]->Czas, Robocze::TekstXMLNaDataCzas("240305150000"));

    auto jeden = otworz(555);
    // The 15:00 document of 10234 is unread here although the file has its mark, because marks of
    // other vehicles are left out when one is chosen. The foreign documents themselves stay in the
    // list.
    EXPECT_EQ(pliki(*jeden), (QStringList{QStringLiteral("555 foto_240305143000.jpg-"),
                                          QStringLiteral("10234 foto_240305143000.jpg-"),
                                          QStringLiteral("10234 foto_240305143000.jpg-"),
                                          QStringLiteral("555 foto_240305143000.jpg+")}));
}

TEST_F(DocumentManager, ADocumentSavedOnceIsReadTheNextTimeAndItsTwinOfAnotherTimeIsNot)
{
    serwer.listy["10234"] = {
            "<DOK>10234;240305143000;foto_240305143000.jpg</DOK>",
            "<DOK>10234;240306080000;foto_240305143000.jpg</DOK>",
    };
    // The request name is the serial number, a backslash and the file name, without the time, so
    // both twins share this entry. The length is 4 + 7 = 11, and the bytes above 0x7F would show
    // any conversion to text on the way to the disk.
    serwer.pliki["10234\\foto_240305143000.jpg"] = QByteArray("\xFF\xD8\xFF\xE0zdjecie", 11);
    // a marks file whose last line has no line end
    ASSERT_TRUE(folder.write(QStringLiteral("QLDTDokumentyRead.txt"), "1;240101000000;x.jpg"));
    int odrysowania = 0;
    {
        auto m = otworz(10234);
        // Set after otworz, so drawing caused by the load is not counted and the counter shows
        // just what saving does.
        m->Odrysuj = [&] {
            ++odrysowania;
        };
        ASSERT_EQ(m->Dokumenty.size(), 2u);
        // Both are unread and of one vehicle, so the newer one of 6 March is at 0 and the document
        // saved below at 1.
        ASSERT_EQ(m->Dokumenty[1]->Czas, Robocze::TekstXMLNaDataCzas("240305143000"));
        wybranyPlik = folder.file(QStringLiteral("zapisane.jpg"));
        EXPECT_TRUE(m->ZapiszJako(1));
        EXPECT_EQ(presety, QStringList{QStringLiteral("foto_240305143000.jpg")});
        EXPECT_EQ(serwer.pobrania.size(), 1);
        EXPECT_EQ(serwer.pobrania[0].first, QByteArray("10234\\foto_240305143000.jpg"));
        EXPECT_EQ(serwer.pobrania[0].second, 1);
        EXPECT_EQ(folder.read(QStringLiteral("zapisane.jpg")),
                  serwer.pliki["10234\\foto_240305143000.jpg"]);
        EXPECT_TRUE(m->Dokumenty[1]->Przeczytany);
        EXPECT_EQ(odrysowania, 1);
        // saved again: no second mark
        EXPECT_TRUE(m->ZapiszJako(1));
        EXPECT_EQ(odrysowania, 1);
    }
    EXPECT_EQ(folder.read(QStringLiteral("QLDTDokumentyRead.txt")),
              QByteArray("1;240101000000;x.jpg\r\n10234;240305143000;foto_240305143000.jpg\r\n"));
    auto m = otworz(10234);
    // The new manager knows the mark from the file alone. The saved document keeps place 1, now
    // because read ones go last, while its twin stays unread as its time differs.
    EXPECT_EQ(pliki(*m), (QStringList{QStringLiteral("10234 foto_240305143000.jpg-"),
                                      QStringLiteral("10234 foto_240305143000.jpg+")}));
    EXPECT_EQ(m->Dokumenty[0]->Czas, Robocze::TekstXMLNaDataCzas("240306080000"));
}

TEST_F(DocumentManager, AFailedOrCancelledSaveLeavesTheDocumentUnread)
{
    serwer.listy["10234"] = {"<DOK>10234;240305143000;foto_240305143000.jpg</DOK>"};
    auto m = otworz(10234);
    ASSERT_EQ(m->Dokumenty.size(), 1u);

    wybranyPlik.clear(); // cancelled
    EXPECT_FALSE(m->ZapiszJako(0));
    // The place is asked for before the fetch, so cancelling costs no request, and it shows no
    // message either: the next step finds its own message alone.
    EXPECT_TRUE(serwer.pobrania.isEmpty());

    wybranyPlik = folder.file(QStringLiteral("zapisane.jpg"));
    serwer.statusPliku = 2;
    EXPECT_FALSE(m->ZapiszJako(0));
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Błąd transmisji pliku: 2")});
    // A failed transfer must not leave an empty or partial file at the chosen place.
    EXPECT_FALSE(folder.exists(QStringLiteral("zapisane.jpg")));

    serwer.statusPliku = 200; // fetched, but the chosen place cannot be written
    // The folder in this path does not exist, so the fetch succeeds and the failure comes from
    // opening the target.
    wybranyPlik = folder.file(QStringLiteral("brak/folderu/zapisane.jpg"));
    EXPECT_FALSE(m->ZapiszJako(0));
    EXPECT_EQ(ui->messages().size(), 2);
    EXPECT_TRUE(ui->messages().last().startsWith(QStringLiteral("Błąd zapisu pliku.")));

    EXPECT_FALSE(m->Dokumenty[0]->Przeczytany);
    // The mark is written as the last step of a successful save; after three failures there is not
    // even a marks file.
    EXPECT_FALSE(folder.exists(QStringLiteral("QLDTDokumentyRead.txt")));
}

TEST_F(DocumentManager, ADoubleClickOpensAJpgInAnyCaseAsTempJpgAndNothingElse)
{
    serwer.listy[""] = {
            "<DOK>555;240305143000;a_240305143000.jpg</DOK>",
            "<DOK>555;240305143100;b_240305143100.JPG</DOK>",
            "<DOK>555;240305143200;c_240305143200.pdf</DOK>",
            "<DOK>555;240305143300;d_240305143300.jpeg</DOK>",
    };
    serwer.pliki["555\\a_240305143000.jpg"] = "aaa";
    serwer.pliki["555\\b_240305143100.JPG"] = "bbb";
    auto m = otworz(0);
    ASSERT_EQ(m->Dokumenty.size(), 4u);
    // newest first within the vehicle: d, c, b, a
    EXPECT_FALSE(m->Otworz(0)) << "jpeg";
    EXPECT_FALSE(m->Otworz(1)) << "pdf";
    // The extension is checked before the request, so a refused document is not fetched.
    EXPECT_TRUE(serwer.pobrania.isEmpty());
    // The upper-case extension is accepted and goes to the server unchanged, since the scripted
    // file is keyed "555\b_240305143100.JPG"; the local copy is temp.jpg all the same.
    EXPECT_TRUE(m->Otworz(2));
    EXPECT_EQ(folder.read(QStringLiteral("temp.jpg")), QByteArray("bbb"));
    EXPECT_TRUE(m->Otworz(3));
    EXPECT_EQ(folder.read(QStringLiteral("temp.jpg")), QByteArray("aaa")) << "replaced";
    const auto otwarte = ui->callsOf(QStringLiteral("open"));
    ASSERT_EQ(otwarte.size(), 2);
    EXPECT_EQ(otwarte[0].text, folder.file(QStringLiteral("temp.jpg")));
    // The flag is the last character and no file name here holds a plus, so this counts the read
    // documents: opening marks a document just as saving does.
    EXPECT_EQ(pliki(*m).filter(QStringLiteral("+")).size(), 2);

    serwer.statusPliku = 254;
    // The reload puts the read documents last, but b and a were there already, so index 2 is still
    // b. The status affects fetches, not the list.
    m = otworz(0);
    EXPECT_FALSE(m->Otworz(2));
    EXPECT_EQ(ui->messages(), QStringList{QStringLiteral("Błąd transmisji pliku: 254")});
    EXPECT_EQ(ui->callsOf(QStringLiteral("open")).size(), 2);
}

TEST_F(DocumentManager, TheSavePresetIsOnlyAPlainFileName)
{
    struct Case
    {
        const char *serwer;
        const char *preset;
    };
    // What follows the last slash, backslash or colon is kept, whatever the platform's own
    // separator is. A rest of ".." names a folder and becomes empty, as in "a/..", and an empty
    // rest stays empty.
    for (const Case c : {
                 Case{"foto_240305143000.jpg", "foto_240305143000.jpg"},
                 Case{"../../etc/passwd", "passwd"},
                 Case{"..\\..\\Windows\\win.ini", "win.ini"},
                 Case{"C:autoexec.bat", "autoexec.bat"},
                 Case{"/tmp/x.jpg", "x.jpg"},
                 Case{"a/..", ""},
                 Case{"..", ""},
                 Case{"katalog/", ""},
                 Case{"", ""},
         }) {
        SCOPED_TRACE(c.serwer);
        EXPECT_EQ(TKomRQ1_Pliki::NazwaDoZapisu(QString::fromLatin1(c.serwer)),
                  QString::fromLatin1(c.preset));
    }
}

TEST_F(DocumentManager, ActionsStartedWhileARequestWaitsDoNothing)
{
    // the requests wait in local event loops: a choice in the vehicle box or another click may
    // come in before the answer
    serwer.listy[""] = {"<DOK>555;240305143000;a_240305143000.jpg</DOK>",
                        "<DOK>555;240305143100;b_240305143100.jpg</DOK>"};
    serwer.pliki["555\\b_240305143100.jpg"] = "bbb";
    // The services need the manager and the manager is built from the services, so the lambdas
    // hold this pointer by reference. It has to be set before the first request.
    TKomRQ1_Pliki *m = nullptr;
    std::vector<bool> wewnatrz;
    TKomRQ1_Pliki::TUslugi u = uslugi();
    const auto lista = u.listaDokumentow;
    u.listaDokumentow = [&](QByteArrayView sn, QList<QByteArray> &linie) {
        // Asked again from inside its own request. Without the refusal this call would reach the
        // same lambda and recurse without end.
        wewnatrz.push_back(m->Odswiez());
        return lista(sn, linie);
    };
    const auto pobierz = u.pobierzPlik;
    u.pobierzPlik = [&](const QByteArray &plik, int lok, QByteArray &dane) {
        // A reload accepted here would replace Dokumenty while ZapiszJako still works on one of
        // its entries, so all three calls must be turned away until the fetch returns.
        wewnatrz.push_back(m->Odswiez());
        wewnatrz.push_back(m->Otworz(0));
        wewnatrz.push_back(m->ZapiszJako(0));
        return pobierz(plik, lok, dane);
    };
    TKomRQ1_Pliki menedzer(u);
    m = &menedzer;
    menedzer.WypelnijPojazdy();
    EXPECT_TRUE(menedzer.Odswiez());
    EXPECT_EQ(menedzer.Dokumenty.size(), 2u) << "loaded once, not twice";
    EXPECT_EQ(serwer.zapytaniaList.size(), 1);

    wybranyPlik = folder.file(QStringLiteral("b.jpg"));
    // Index 0 is b, the newer of the two by one minute.
    EXPECT_TRUE(menedzer.ZapiszJako(0));
    EXPECT_EQ(folder.read(QStringLiteral("b.jpg")), QByteArray("bbb"));
    EXPECT_TRUE(menedzer.Dokumenty[0]->Przeczytany) << "the saved document is still listed";
    // One refusal comes from the list request and three from the fetch. The flag behind Zajety
    // must be cleared after each, or the save would have been refused as well.
    EXPECT_EQ(wewnatrz, (std::vector<bool>{false, false, false, false}));
    EXPECT_FALSE(menedzer.Zajety());
    EXPECT_EQ(serwer.pobrania.size(), 1);
}
