// Sending from the terminal panel with a fake server: the formatted form uploads its attachments
// first and names them in the text, skipping what is too big, unreadable or refused; the plain
// form sends none; a group send splits by form and reports success only when every request did;
// the operator and title lists.
#include "messaging/KomRQ2_Wysylanie.h"

#include "core/Cp1250.h"
#include "core/RoboczeDaty.h"
#include "core/TextLines.h"
#include "messaging/KomRQ_Formy.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

using namespace KomRQ;

namespace {

struct Zapytanie
{
    // A single vehicle number, or for a group several joined by commas, such as "1,3".
    QByteArray sn;
    QString tekst;
    TDateTime czas;
};

// A server that answers the messages with a fixed status (per request in turn) and refuses the
// uploads of chosen files; a cache in which chosen serial numbers take the formatted form.
struct FakeSerwer
{
    // Must hold at least one status. The last one repeats when there are more requests than
    // entries, so {200} answers any number of them.
    std::vector<int> statusy{200};
    std::set<std::int32_t> sformatowane;
    std::set<QString> odrzucanePliki; // names in the terminal folder that get error 2
    std::vector<Zapytanie> komunikaty;
    std::vector<std::pair<QByteArray, QByteArray>> pliki; // (name, bytes)
    std::vector<std::pair<QString, QString>> okna;        // (text, caption)
    // A fixed clock, 2024-03-05 14:30:00, makes the time part of the attachment names predictable.
    TDateTime teraz = Robocze::TekstXMLNaDataCzas("240305143000");

    // The functions keep a pointer to this object, so it must stay in place for as long as the
    // returned services are used.
    TUslugiWysylania uslugi()
    {
        TUslugiWysylania u;
        u.wyslijKomunikat = [this](QByteArrayView sn, const QString &t, TDateTime c) {
            // Recorded before the status is picked: the count is then at least 1, and the first
            // request reads index 0.
            komunikaty.push_back({sn.toByteArray(), t, c});
            const std::size_t i = std::min(komunikaty.size(), statusy.size()) - 1;
            return statusy[i];
        };
        u.wyslijPlik
                = [this](QByteArrayView dane, const QByteArray &sciezka, const QByteArray &plik) {
                      // EXPECT and not ASSERT, because ASSERT returns without a value and this
                      // lambda has to return an int.
                      EXPECT_EQ(sciezka, QByteArrayLiteral("\\QLDT\\Wyslane\\"));
                      // The name arrives as code page 1250 bytes and is turned back into text for
                      // the lookup. A refused file returns here, so the list of uploads holds only
                      // accepted ones.
                      if (odrzucanePliki.count(velmo::fromCp1250(plik)))
                          return 2;
                      pliki.emplace_back(plik, dane.toByteArray());
                      return 0;
                  };
        u.sformatowany = [this](std::int32_t sn) {
            return sformatowane.count(sn) > 0;
        };
        u.komunikat = [this](const QString &t, const QString &c) {
            okna.emplace_back(t, c);
        };
        u.teraz = [this] {
            return teraz;
        };
        return u;
    }
};

// Each test gets its own fixture, so files and recorded calls do not carry over from one test to
// the next.
class Wysylanie : public ::testing::Test
{
protected:
    QString plik(const QString &nazwa, qint64 rozmiar)
    {
        const QString p = dir.filePath(nazwa);
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Small files get real bytes, which a test can compare with what was uploaded. For larger
        // ones only the size matters, so the file is just extended. It is closed when f goes out
        // of scope, before the caller uses the path.
        if (rozmiar <= 64)
            f.write(QByteArray(int(rozmiar), 'x'));
        else
            f.resize(rozmiar);
        return p;
    }
    QTemporaryDir dir;
    FakeSerwer s;
};

} // namespace

TEST_F(Wysylanie, TheFormattedFormUploadsFirstAndNamesOnlyTheFilesThatWent)
{
    s.sformatowane = {10234};
    const QString dobry = plik(QStringLiteral("Rozkład_dnia.jpg"), 10);
    // One byte above the limit of 2000000 for files other than .apk.
    const QString duzy = plik(QStringLiteral("mapa.png"), 2000001);
    const QString apk = plik(QStringLiteral("nawigacja.apk"), 2000001); // allowed up to 20 MB
    const QString odrzucony = plik(QStringLiteral("faktura.pdf"), 5);
    const QString brak = dir.filePath(QStringLiteral("trs240305143000.bcr")); // never written
    // The refusal is by the name built for the terminal, not by the local path.
    s.odrzucanePliki = {QStringLiteral("10234_faktura_00000000_00_240305143000.pdf")};

    const TWynikWysylania w
            = WyslijDoPojazdu(s.uslugi(), 10234, QStringLiteral("Dostawa"), QStringLiteral("Anna"),
                              QStringLiteral("Brama 4"), {dobry, duzy, apk, odrzucony, brak});

    EXPECT_EQ(w.status, 200);
    // The underscore of the local name becomes a hyphen, which leaves underscores only between the
    // parts of the name.
    const QString n1 = QStringLiteral("10234_Rozkład-dnia_00000000_00_240305143000.jpg");
    const QString n2 = QStringLiteral("10234_nawigacja_00000000_00_240305143000.apk");
    EXPECT_EQ(w.wyslaneZalaczniki, (QStringList{n1, n2}));
    ASSERT_EQ(s.pliki.size(), 2u);
    EXPECT_EQ(s.pliki[0].first, velmo::toCp1250(n1)) << "the wire's code page";
    EXPECT_EQ(s.pliki[0].second, QByteArray(10, 'x'));
    ASSERT_EQ(s.komunikaty.size(), 1u);
    EXPECT_EQ(s.komunikaty[0].sn, "10234");
    EXPECT_EQ(s.komunikaty[0].czas, s.teraz) << "the time in the names is the message's time";
    EXPECT_EQ(s.komunikaty[0].tekst, QStringLiteral("Dostawa#Anna|Brama 4|<ZALWYS>") + n1
                                             + QStringLiteral("</ZALWYS>|<ZALWYS>") + n2
                                             + QStringLiteral("</ZALWYS>"));
    // The editor's text has line breaks where the message has |, and it carries neither the title
    // nor the operator.
    EXPECT_EQ(w.tekstEdytora, QStringLiteral("Brama 4\n<ZALWYS>") + n1
                                      + QStringLiteral("</ZALWYS>\n<ZALWYS>") + n2
                                      + QStringLiteral("</ZALWYS>"));
    // The windows come in the order of the attachments: size, the server's 2, then 255 for the
    // file that does not exist. None of them stops the message, and its status 200 opens no window
    // of its own.
    const std::vector<std::pair<QString, QString>> okna{
            {QStringLiteral("Za duży plik: ") + duzy, QStringLiteral("Uwaga")},
            {QStringLiteral("Problem z wysłaniem załącznika: 2"), QStringLiteral("Uwaga")},
            {QStringLiteral("Problem z wysłaniem załącznika: 255"), QStringLiteral("Uwaga")}};
    EXPECT_EQ(s.okna, okna);
}

TEST_F(Wysylanie, ThePlainFormSendsNoAttachmentAndLeavesTheTimeToTheServer)
{
    const QString zal = plik(QStringLiteral("foto.jpg"), 10);
    const TWynikWysylania w
            = WyslijDoPojazdu(s.uslugi(), 20001, QStringLiteral("Tytuł"), QStringLiteral("Anna"),
                              QStringLiteral("Zażółć\ngęślą"), {zal});
    EXPECT_EQ(w.status, 200);
    EXPECT_TRUE(s.pliki.empty());
    EXPECT_TRUE(w.wyslaneZalaczniki.isEmpty());
    ASSERT_EQ(s.komunikaty.size(), 1u);
    // The title and operator are dropped, the line break becomes "; " and the Polish letters
    // become base letters.
    EXPECT_EQ(s.komunikaty[0].tekst, QStringLiteral("Zazolc; gesla"));
    // Zero stands for no time given; the formatted form above passes the clock's time instead.
    EXPECT_EQ(s.komunikaty[0].czas, 0);
    EXPECT_TRUE(s.okna.empty());
}

TEST_F(Wysylanie, ARefusedMessageShowsItsNumber)
{
    s.statusy = {212};
    const TWynikWysylania w = WyslijDoPojazdu(s.uslugi(), 20001, {}, {}, QStringLiteral("x"), {});
    EXPECT_EQ(w.status, 212);
    ASSERT_EQ(s.okna.size(), 1u);
    EXPECT_EQ(s.okna[0].first, QStringLiteral("Wystąpił błąd numer:212"));
    EXPECT_EQ(s.okna[0].second, QStringLiteral("Problem z wysłaniem komunikatu"));
}

TEST_F(Wysylanie, AGroupSendSplitsByFormAndSucceedsOnlyWhenEveryRequestDid)
{
    s.sformatowane = {1, 3};
    struct Przypadek
    {
        // The first status answers the formatted request, the second the plain one.
        std::vector<int> statusy;
        int wynik;
        QString okno;
    };
    const Przypadek przypadki[] = {
            {{200, 200}, 200, QStringLiteral("Wysłano komunikat")},
            // the formatted part failing is not hidden by the plain part's success
            {{211, 200}, 211, QStringLiteral("Wystąpił błąd numer:211")},
            {{200, 212}, 212, QStringLiteral("Wystąpił błąd numer:212")},
    };
    for (const Przypadek &p : przypadki) {
        s.statusy = p.statusy;
        // The fake picks the status by the number of recorded requests, so without this clearing
        // the second case would start at the last status instead of the first.
        s.komunikaty.clear();
        s.okna.clear();
        EXPECT_EQ(WyslijGrupowo(s.uslugi(), {1, 2, 3, 4}, QStringLiteral("T"), QStringLiteral("Op"),
                                QStringLiteral("Wjazd\nbramą 2")),
                  p.wynik);
        // Both requests go out even when the first one fails, as in the case with 211.
        ASSERT_EQ(s.komunikaty.size(), 2u);
        EXPECT_EQ(s.komunikaty[0].sn, "1,3");
        EXPECT_EQ(s.komunikaty[0].tekst, QStringLiteral("T#Op|Wjazd|bramą 2"));
        EXPECT_EQ(s.komunikaty[1].sn, "2,4");
        EXPECT_EQ(s.komunikaty[1].tekst, QStringLiteral("Wjazd; brama 2"));
        EXPECT_EQ(s.komunikaty[0].czas, 0);
        // One window for the whole group, not one for each request.
        ASSERT_EQ(s.okna.size(), 1u);
        EXPECT_EQ(s.okna[0].first, p.okno);
    }
    // one form only: one request
    s.statusy = {200};
    s.komunikaty.clear();
    WyslijGrupowo(s.uslugi(), {2, 4}, {}, {}, QStringLiteral("x"));
    EXPECT_EQ(s.komunikaty.size(), 1u);
}

TEST_F(Wysylanie, TheOperatorListTakesANewNameOnceWhateverItsCase)
{
    const QString f = dir.filePath(QStringLiteral("opers.txt"));
    ASSERT_TRUE(velmo::zapiszLinieCp1250(f, {QStringLiteral("Zenon"), QStringLiteral("adam")}));
    QStringList lista = WczytajListe(f);
    // Sorted without regard to case: by character code "Zenon" would come before "adam".
    EXPECT_EQ(lista, (QStringList{QStringLiteral("adam"), QStringLiteral("Zenon")}));
    // False means that nothing was added: the name is there in another case, or it is empty.
    EXPECT_FALSE(DodajDoListy(lista, QStringLiteral("ZENON"), f));
    EXPECT_FALSE(DodajDoListy(lista, QString(), f));
    EXPECT_TRUE(DodajDoListy(lista, QStringLiteral("Łucja"), f));
    EXPECT_EQ(lista.size(), 3);
    // A fresh list read from the file shows that the new name was saved and not only added in
    // memory.
    QStringList plikowa;
    ASSERT_TRUE(velmo::czytajLinieCp1250(f, plikowa));
    EXPECT_EQ(plikowa.size(), 3);
    EXPECT_TRUE(plikowa.contains(QStringLiteral("Łucja")));
    // A missing file counts as an empty list.
    EXPECT_TRUE(WczytajListe(dir.filePath(QStringLiteral("brak.txt"))).isEmpty());
}

TEST(WysylanieListy, AListThatCannotBeWrittenKeepsTheNameAndLogsTheFailure)
{
    velmo::test::TempProgramFolder folder;
    QStringList lista;
    // The folders in this path are never created, so the file cannot be opened for writing.
    const QString plik = folder.file(QStringLiteral("brak/folderu/opers.txt"));
    // True tells that the name entered the list, not that the file was saved; the failure shows
    // only in the log.
    EXPECT_TRUE(DodajDoListy(lista, QStringLiteral("Marta"), plik));
    EXPECT_EQ(lista, QStringList{QStringLiteral("Marta")});
    EXPECT_TRUE(QString::fromUtf8(folder.read(QStringLiteral("errors.txt"))).contains(plik));
}
