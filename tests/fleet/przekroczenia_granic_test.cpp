// The border-crossing download without its window: the CSV answers cut and merged, the requests
// of five serials, the failed requests counted, the K lines read, and the 4Trans file against a
// hand-written fixture (its blanks, merging, codes, names and escaping).
#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "fleet/PrzekroczeniaGranicLogika.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTime>

namespace pg = velmo::przekroczenia;

namespace {

// Puts every test time in March 2026 with zero seconds, so the expected strings can be read
// straight off the arguments: pgtCzas(5, 8) appears as 2026-03-05 08:00:00 in the 4Trans file, and
// pgtCzas(2, 0) as 260302000000 in a request.
TDateTime pgtCzas(int d, int h, int m = 0)
{
    return velmo::fromQDateTime(QDateTime(QDate(2026, 3, d), QTime(h, m)));
}

// The country is turned from the UTF-8 of the source literal into cp1250 bytes, the form in which
// KodKraju is also given "Włochy" further down. The vehicle comes last and matters only to the
// name lookup, which checks it.
pg::TPobytKierowcy pgtPobyt(std::int32_t kierowca, const char *kraj, TDateTime od, TDateTime do_,
                            std::int32_t pojazd)
{
    return {kierowca, velmo::toCp1250(QString::fromUtf8(kraj)), od, do_, pojazd};
}

} // namespace

TEST(PrzekroczeniaGranic, CsvAnswersKeepOneHeaderAndCutTheirEnds)
{
    // headerBefore is the value of the header flag on entry, and added is what one call must
    // append to an empty list.
    struct Case
    {
        const char *name;
        QList<QByteArray> answer;
        bool headerBefore;
        QList<QByteArray> added;
    };
    // In the last case "x" goes because it stands before the header, the header goes because an
    // earlier answer already gave one, and "a" stays although no closing line follows. In the case
    // without a header even the data row "1;A;x" is dropped, since nothing shows where the data
    // begins.
    const Case cases[] = {
            {"first answer keeps its header",
             {"<CSV>", "SN;NrRej;Data", "1;A;x", "2;B;y", "</CSV>", "<KONIEC>"},
             false,
             {"SN;NrRej;Data", "1;A;x", "2;B;y"}},
            {"later answers lose it",
             {"<CSV>", "SN;NrRej;Data", "3;C;z", "</CSV>"},
             true,
             {"3;C;z"}},
            {"no header: nothing", {"1;A;x", "</CSV>"}, false, {}},
            {"the last </CSV> counts",
             {"SN;NrRej", "a", "</CSV>", "b", "</CSV>"},
             true,
             {"a", "</CSV>", "b"}},
            {"no </CSV>: up to the end", {"x", "SN;NrRej", "a"}, true, {"a"}},
    };
    for (const Case &c : cases) {
        QList<QByteArray> wynik;
        bool naglowek = c.headerBefore;
        pg::DolaczOdpowiedzCSV(c.answer, naglowek, wynik);
        EXPECT_EQ(wynik, c.added) << c.name;
        // The flag turns true only when an answer really supplied a header. After an answer
        // without one it stays false, so a later answer can still bring the header; once true, it
        // is never reset.
        EXPECT_EQ(naglowek, c.headerBefore || !c.added.isEmpty()) << c.name;
    }
}

TEST(PrzekroczeniaGranic, ElevenVehiclesGoInRequestsOfFiveAndAFailureIsCounted)
{
    pg::TZadanie z;
    // Eleven serials give two full groups and a remainder of one: 1001 to 1005, 1006 to 1010, and
    // 1011 alone.
    for (int i = 1; i <= 11; ++i)
        z.serie.push_back(1000 + i);
    z.od = pgtCzas(2, 0);
    z.do_ = pgtCzas(9, 0);
    z.plik = QStringLiteral("/x/granice.csv");
    QList<QList<QByteArray>> wyslane;
    QByteArray zapisane;
    pg::TUslugiPobierania u;
    u.wyslij = [&](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        wyslane.append(linie);
        // The request is recorded before this check, so a size of 2 means the second call. It
        // returns a non-zero code and leaves the answer unfilled, yet the third request must still
        // be sent.
        if (wyslane.size() == 2)
            return 3;
        // The serial line of the request is echoed into the data row, so the saved file shows
        // which requests contributed. Each answer repeats the header, which lets the test see that
        // merging keeps only one.
        odp = {"<CSV>", "SN;NrRej;Data;Kraj;Kierunek", linie[1] + ";r", "</CSV>"};
        return 0;
    };
    u.zapiszPlik = [&](const QString &plik, const QByteArray &dane, QString *) {
        EXPECT_EQ(plik, z.plik);
        zapisane = dane;
        return true;
    };
    QList<int> postep;
    const pg::TWynikPobrania w = pg::Pobierz(z, u, [&](int n) { postep.append(n); });
    // This has to stop the test on a mismatch, because the checks below index up to wyslane[2].
    ASSERT_EQ(wyslane.size(), 3);
    // Serials are joined with commas in one line, and the period bounds are written as two-digit
    // year, month, day, hour, minute and second.
    EXPECT_EQ(wyslane[0], (QList<QByteArray>{"<ROZKAZ>GetPrzekroczeniaGranic</ROZKAZ>",
                                             "<SN>1001,1002,1003,1004,1005</SN>",
                                             "<OKRESOD>260302000000</OKRESOD>",
                                             "<OKRESDO>260309000000</OKRESDO>"}));
    EXPECT_EQ(wyslane[1][1], "<SN>1006,1007,1008,1009,1010</SN>");
    EXPECT_EQ(wyslane[2][1], "<SN>1011</SN>");
    // Failures are counted in vehicles, not requests: one failed group of five gives 5. A failure
    // does not prevent saving what the other groups returned.
    EXPECT_EQ(w.nieudanePojazdy, 5);
    EXPECT_TRUE(w.zapisano);
    // Three requests give two progress values, with no closing 11, and the failed group is
    // included in the running count.
    EXPECT_EQ(postep, (QList<int>{5, 10}));
    // The rows of the second group are missing, the header stands once, and each line ends in CR
    // LF, the last one too.
    EXPECT_EQ(zapisane, "SN;NrRej;Data;Kraj;Kierunek\r\n<SN>1001,1002,1003,1004,1005</SN>;r\r\n"
                        "<SN>1011</SN>;r\r\n");
    EXPECT_EQ(pg::TekstBleduKomunikacji(5),
              QStringLiteral("Błąd w komunikacji. Nie pobrano danych dla 5 pojazdów"));
}

TEST(PrzekroczeniaGranic, StaysAbroadOneRequestPerSerialAndOnlyCompleteKLines)
{
    pg::TZadanie z;
    // With this flag set, Pobierz sends one serial per request and builds the 4Trans file from the
    // K lines instead of joining CSV rows.
    z.xml = true;
    z.serie = {501, 502, 0, 503};
    z.od = pgtCzas(2, 0);
    z.do_ = pgtCzas(9, 0);
    QList<QByteArray> wyslane;
    QByteArray zapisane;
    pg::TUslugiPobierania u;
    u.wyslij = [&](const QList<QByteArray> &linie, QList<QByteArray> &odp) {
        wyslane.append(linie[1]);
        EXPECT_EQ(linie.last(), "<ROZTRYBY>0</ROZTRYBY>");
        // The fields used are driver, country, start and end, with the third one standing between
        // country and start. Only the first line has them all; the last line is not a K line and
        // must be passed over.
        odp = {"<K>7;Niemcy;x;260303080000;260303100000</K>",
               "<K>0;Niemcy;x;260303080000;260303100000</K>", // no driver
               "<K>8;;x;260303080000;260303100000</K>",       // no country
               "<K>9;Niemcy;x;;260303100000</K>",             // no start
               "<INNE>1</INNE>"};
        // The answer is filled even when 1 is returned, so the test also covers rows that arrive
        // together with a failure code.
        return linie[1] == "<SN>502</SN>" ? 1 : 0;
    };
    // Serial 501 becomes vehicle 1, the number the name lookup below expects.
    u.idPojazduZSN = [](std::int32_t sn) {
        return sn - 500;
    };
    u.nazwaKierowcy = [](std::int32_t pojazd, std::int32_t kierowca) {
        // These checks also guard the filtering: a lookup made for driver 0, 8 or 9 would fail
        // here.
        EXPECT_EQ(pojazd, 1);
        EXPECT_EQ(kierowca, 7);
        return QStringLiteral("Jan Kos");
    };
    u.zapiszPlik = [&](const QString &, const QByteArray &dane, QString *) {
        zapisane = dane;
        return true;
    };
    const pg::TWynikPobrania w = pg::Pobierz(z, u, {});
    // the serial 0 ends the list
    EXPECT_EQ(wyslane, (QList<QByteArray>{"<SN>501</SN>", "<SN>502</SN>"}));
    EXPECT_EQ(w.nieudanePojazdy, 1);
    // The opening bracket and the trailing blank make this count opening tags only, not closing
    // tags or the type attribute, which repeats the same word.
    EXPECT_EQ(zapisane.count("<TRozOdcinekZagr "), 1);
    EXPECT_TRUE(zapisane.contains("<data_od>2026-03-03 08:00:00</data_od>"));
}

TEST(PrzekroczeniaGranic, NamesAreSplitAfterTheTrailingTIsCut)
{
    struct Case
    {
        const char *name, *imie, *nazwisko;
    };
    // The first word becomes imie and the remaining words are joined without blanks, so "Maria
    // Nowak" gives "MariaNowak". The ending is cut only as a separate "T": "KowalskiT" keeps its
    // letter. A single word leaves nazwisko empty.
    const Case cases[] = {{"Jan Kowalski", "Jan", "Kowalski"},
                          {"Jan Kowalski T", "Jan", "Kowalski"},
                          {"Anna Maria  Nowak T", "Anna", "MariaNowak"},
                          {"Tomasz", "Tomasz", ""},
                          {"Jan KowalskiT", "Jan", "KowalskiT"}};
    for (const Case &c : cases) {
        QString imie, nazwisko;
        pg::RozdzielNazwe(QString::fromUtf8(c.name), imie, nazwisko);
        EXPECT_EQ(imie, QString::fromUtf8(c.imie)) << c.name;
        EXPECT_EQ(nazwisko, QString::fromUtf8(c.nazwisko)) << c.name;
    }
    // The cp1250 spelling and the one without Polish letters must both give the code. A country
    // without a code gives an empty string, and stays there are left out of the 4Trans file.
    EXPECT_EQ(pg::KodKraju(velmo::toCp1250(QStringLiteral("Włochy"))), "I");
    EXPECT_EQ(pg::KodKraju("Wlochy"), "I");
    EXPECT_EQ(pg::KodKraju("Czechy"), "");
    // The quotation mark stays as it is, which XML allows in element text; the names are written
    // there, not into attributes.
    EXPECT_EQ(pg::EscapujXML("a&b<c>d\"e"), "a&amp;b&lt;c&gt;d\"e");
}

TEST(PrzekroczeniaGranic, TheFourTransFileMatchesItsFixture)
{
    // Drivers come in as 7, 3, 5 and must leave as 3, 7. The stays 8 to 10 and 10 to 18 on 2 March
    // become one section from 8 to 18, while on 5 March the stay in Poland from 9 to 10 keeps the
    // two German ones apart.
    std::vector<pg::TPobytKierowcy> p = {
            // driver 7, given out of order: two stays in Germany one after the other are one,
            // the stay at home and in Czechia are not written, and Germany on both sides of a
            // stay at home stays two sections
            pgtPobyt(7, "Niemcy", pgtCzas(5, 10), pgtCzas(5, 11), 100),
            pgtPobyt(7, "Polska", pgtCzas(5, 9), pgtCzas(5, 10), 100),
            pgtPobyt(7, "Niemcy", pgtCzas(5, 8), pgtCzas(5, 9), 100),
            pgtPobyt(7, "Francja", pgtCzas(4, 6), pgtCzas(4, 7), 100),
            pgtPobyt(7, "Czechy", pgtCzas(3, 8), pgtCzas(3, 9), 100),
            pgtPobyt(7, "Polska", pgtCzas(2, 18), pgtCzas(2, 20), 100),
            pgtPobyt(7, "Niemcy", pgtCzas(2, 10), pgtCzas(2, 18), 100),
            pgtPobyt(7, "Niemcy", pgtCzas(2, 8), pgtCzas(2, 10), 100),
            // driver 3: a name with "&" and a trailing " T"
            pgtPobyt(3, "Austria", pgtCzas(6, 12), pgtCzas(6, 13, 30), 101),
            // driver 5: only countries without a code
            pgtPobyt(5, "Czechy", pgtCzas(6, 12), pgtCzas(6, 13), 102),
    };
    // The lookup must receive the vehicle belonging to that driver's stays. Driver 5 is accepted
    // here with vehicle 102, but has no block in the expected file.
    const QByteArray plik = pg::PlikCzteryTrans(p, [](std::int32_t pojazd, std::int32_t k) {
        if (k == 3) {
            EXPECT_EQ(pojazd, 101);
            return QStringLiteral("Piotr Wójcik&Syn <Trans> T");
        }
        EXPECT_EQ(pojazd, k == 7 ? 100 : 102);
        return QStringLiteral("Łukasz Nowak");
    });
    const auto sekcja = [](const char *od, const char *do_, const char *kod) {
        return QStringLiteral("           <TRozOdcinekZagr type=\"TRozOdcinekZagr\">\n"
                              "              <data_od>%1</data_od>\n"
                              "              <data_do>%2</data_do>\n"
                              "              <SysPanstwo type=\"TSysPanstwo\">\n"
                              "                 <sam>%3</sam>\n"
                              "              </SysPanstwo>\n"
                              "           </TRozOdcinekZagr>\n")
                .arg(QLatin1String(od), QLatin1String(do_), QLatin1String(kod));
    };
    // The names are inserted unchanged, so the caller must pass them already escaped. They are
    // read as UTF-8 because they contain Polish letters.
    const auto kierowca = [](const char *imie, const char *nazwisko, int id) {
        return QStringLiteral("     <TSysKierowca type=\"TSysKierowca\">\n"
                              "        <imie>%1</imie>\n"
                              "        <nazwisko>%2</nazwisko>\n"
                              "        <FSysListaDefinicjaImportuWartosc "
                              "type=\"TSysListaDefinicjaImportuWartosc\">\n"
                              "           <TSysDefinicjaImportuWartosc "
                              "type=\"TSysDefinicjaImportuWartosc\">\n"
                              "              <wartosc>%3</wartosc>\n"
                              "              <SysDefinicjaImportu type=\"TSysDefinicjaImportu\">\n"
                              "                 <nazwa>VELMO</nazwa>\n"
                              "              </SysDefinicjaImportu>\n"
                              "           </TSysDefinicjaImportuWartosc>\n"
                              "        </FSysListaDefinicjaImportuWartosc>\n"
                              "        <FRozListaOdcinekZagr type=\"TRozListaOdcinekZagr\">\n")
                .arg(QString::fromUtf8(imie), QString::fromUtf8(nazwisko), QString::number(id));
    };
    const QString koniecKierowcy = QStringLiteral("        </FRozListaOdcinekZagr>\n"
                                                  "     </TSysKierowca>\n");
    QString oczekiwany = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<Eksport>\n"
                                        "  <TRozListaKierowca type=\"TSysListaKierowca\">\n");
    oczekiwany += kierowca("Piotr", "Wójcik&amp;Syn&lt;Trans&gt;", 3)
                  + sekcja("2026-03-06 12:00:00", "2026-03-06 13:30:00", "A") + koniecKierowcy;
    oczekiwany += kierowca("Łukasz", "Nowak", 7)
                  + sekcja("2026-03-02 08:00:00", "2026-03-02 18:00:00", "D")
                  + sekcja("2026-03-04 06:00:00", "2026-03-04 07:00:00", "F")
                  + sekcja("2026-03-05 08:00:00", "2026-03-05 09:00:00", "D")
                  + sekcja("2026-03-05 10:00:00", "2026-03-05 11:00:00", "D") + koniecKierowcy;
    oczekiwany += QStringLiteral("  </TRozListaKierowca>\n"
                                 "</Eksport>\n");
    // The pieces above use bare LF and are converted once here; a piece already written with CR LF
    // would end up with a doubled CR.
    oczekiwany.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    // The expected text passes through the same conversion as the test's input, so the check after
    // it names a raw byte: 0xA3 is "Ł" in cp1250.
    EXPECT_EQ(plik, velmo::toCp1250(oczekiwany));
    // the bytes are cp1250 under the fixed declaration
    EXPECT_TRUE(plik.contains("\xa3ukasz"));

    // nothing arrived: the frame alone
    EXPECT_EQ(pg::PlikCzteryTrans({}, {}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Eksport>\r\n"
              "  <TRozListaKierowca type=\"TSysListaKierowca\">\r\n  </TRozListaKierowca>\r\n"
              "</Eksport>\r\n");
}
