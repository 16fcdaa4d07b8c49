/*
 * Checks the handover protocols' logic without a window, from the server's document line to the
 * finished sheet. A document line is split and its file name checked, the package entry is cut to
 * its text, the text becomes a row, and the row with an XML template becomes the cells of the
 * sheet. The helpers supply one sample protocol, an address lookup with a single known area, and
 * templates written to a temporary folder. The remaining tests cover the period, the package cache
 * and the small rules for signatures, moving between protocols and attachment extensions.
 */
#include "fleet/ProtokolyZOLogika.h"

#include "core/Cp1250.h"
#include "core/DateTime.h"
#include "maps/CacheGeo.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace ProtokolyZO;

namespace {

// A date that cannot be encoded fails the test here, instead of giving a wrong expected value
// further on.
TDateTime pzotData(int y, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    TDateTime t = 0;
    velmo::DateTimeParts p;
    p.year = y;
    p.month = m;
    p.day = d;
    p.hour = h;
    p.minute = mi;
    p.second = s;
    EXPECT_TRUE(velmo::tryEncodeDateTime(p, t));
    return t;
}

// A time of day is a fraction of a day: 23:59:59 gives 86399/86400, which the period adds to a
// date.
TDateTime pzotCzas(int h, int mi, int s)
{
    return (h * 3600 + mi * 60 + s) / velmo::kSecondsPerDay;
}

// Stands in for the map: positions between 20 and 22 east and 52 and 53 north get a full address,
// others an empty record. The longitude comes first, as in "21.0/52.2".
TRekAdresPozycji pzotAdres(double dl, double sz)
{
    TRekAdresPozycji a;
    if (dl > 20 && dl < 22 && sz > 52 && sz < 53) {
        a.Kraj = QStringLiteral("Polska");
        a.KodPocztowy = QStringLiteral("00-001");
        a.Miasto = QStringLiteral("Warszawa");
        a.Ulica = QStringLiteral("Marszałkowska");
        a.NumerDomu = QStringLiteral("1");
    }
    return a;
}

// A protocol of a car, direction 0, with the values the template cases below read.
QByteArray pzotProtokol(const QByteArray &rodzaj = "0", const QByteArray &kierunek = "0")
{
    // The sample holds traps for the reader. przebieg appears twice, and the first value, 123456,
    // must win over 999. opis carries <crlf> for a line break, the three bol values cover 1, 0 and
    // a word, and podpis2 is text in place of a picture name.
    return "id=1\r\nrodzaj=" + rodzaj + "\r\ntypprot=" + kierunek
           + "\r\nzdajacy:1=Jan Kowalski\r\nprzyjmujacy:1=Anna Nowak\r\n"
             "dataprot:1=2026-12-28 07:15:30\r\nmiejsce:1=21.0/52.2\r\n"
             "!@#$%_uwagilicz=2\r\n!@#$%_plikilicz=1\r\n"
             "przebieg=123456\r\nopis=linia 1<crlf>linia 2\r\n"
             "bol1=1\r\nbol0=0\r\nbolt=tak\r\n"
             "uwaga1=Rysa na drzwiach\r\nuwaga1_zal=zdj1.jpg;zdj2.jpg\r\nuwaga2=Brak\r\n"
             "pliki1=a.pdf;b.jpg\r\n"
             "podpis1=podpis_zd.jpg;2026-12-28 07:16:00\r\npodpis2=tylko tekst\r\n"
             "przebieg=999\r\n";
}

// Turns a protocol text into a row as the run would, with a fixed SN, vehicle name and document.
TGRekEkran pzotWiersz(const QByteArray &tekst)
{
    TDokument d;
    d.plik = "protokolzd_8_1.zip";
    d.dokument = QStringLiteral("protokolzd.zip");
    return ZrobWiersz(tekst, 1001, QStringLiteral("Ciężarówka 1"), d, &pzotAdres);
}

} // namespace

TEST(ProtokolyZO, DocumentValuesAndFileNames)
{
    // The defaults after counts let a rejected line be written with two values; its other fields
    // are not compared.
    struct Case
    {
        QByteArray dok;
        bool counts;
        int sn = 0;
        QString dokument;
        int rodzaj = 0;
    };
    // A line holds the SN, the time as yymmddhhmmss and the file name. The name is cut at its
    // underscores: protokolzd_8_x.zip gives the document protokolzd.zip and kind 8. With one
    // underscore the line is rejected, while an unreadable kind or SN gives 0. Quotation marks
    // protect a blank within a field.
    const QList<Case> cases = {
        {"1001;261228071530;protokolzd_8_x.zip", true, 1001, "protokolzd.zip", 8},
        {"1001;261228071530;protokolzd_8.zip", false},
        {"1001;261228071530;Protokolzd_8_x.zip", true, 1001, "Protokolzd.zip", 8},
        {"1001;261228071530;protokolzd_7_x.zip", true, 1001, "protokolzd.zip", 7},
        {"1001;261228071530;protokolzd_a_x.zip", true, 1001, "protokolzd.zip", 0},
        {"1001;261228071530", false},
        {"abc;261228071530;protokolzd_8_1.zip;extra", true, 0, "protokolzd.zip", 8},
        {"\"1001\";\"261228071530\";\"protokolzd_8_a b.zip\"", true, 1001, "protokolzd.zip", 8},
        // the blank ends the third field: the name loses its extension
        {"1001;261228071530;protokolzd_8_a b.zip", true, 1001, "protokolzd", 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dok.toStdString());
        TDokument d;
        ASSERT_EQ(RozbierzDokument(c.dok, d), c.counts);
        if (!c.counts)
            continue;
        EXPECT_EQ(d.sn, c.sn);
        EXPECT_EQ(d.dokument, c.dokument);
        EXPECT_EQ(d.rodzaj, c.rodzaj);
        // The accepted cases share one time: 261228071530 is 28 December 2026, 07:15:30.
        EXPECT_DOUBLE_EQ(d.czas, pzotData(2026, 12, 28, 7, 15, 30));
    }
    // only "protokolzd.zip" of kind 8 is a protocol (the run's test)
    TDokument d;
    ASSERT_TRUE(RozbierzDokument("1;261228071530;Protokolzd_8_x.zip", d));
    // The comparison is case-sensitive, so the capital P makes this another document although the
    // line itself is accepted.
    EXPECT_NE(d.dokument, kNazwaDokumentu);
}

TEST(ProtokolyZO, PlainFileNamesOnly)
{
    // A blank and a byte outside ASCII are allowed in a name; just what could lead to another
    // folder or break a line is refused.
    for (const char *ok : {"protokolzd_8_1.zip", "a b.zip", "\xb9.zip"})
        EXPECT_TRUE(NazwaBezpieczna(ok)) << ok;
    // Refused are the empty name, the dot names, both kinds of slash, the colon of a drive and
    // control characters. The check covers the entire name, so a proper beginning such as
    // protokolzd_8_ does not help.
    for (const char *zle : {"", ".", "..", "a\\..\\b.zip", "../x.zip", "a/b.zip", "C:x.zip",
                            "a\x01.zip", "a\nb", "protokolzd_8_\\..\\x.zip"})
        EXPECT_FALSE(NazwaBezpieczna(zle)) << zle;
}

TEST(ProtokolyZO, ProtocolTextSkipsLeadingBytesWithinTen)
{
    struct Case
    {
        QByteArray wpis;
        QByteArray tekst;
    };
    // Up to nine bytes may stand before the text, enough for the three bytes of a UTF-8 mark. With
    // ten the result is empty, as it is for an entry too short to be a protocol.
    const QList<Case> cases = {
        {"id=1\r\nrodzaj=0\r\n", "id=1\r\nrodzaj=0\r\n"},
        {"\xef\xbb\xbfid=1\r\nrodzaj=0\r\n", "id=1\r\nrodzaj=0\r\n"},
        {QByteArray(9, '\x01') + "id=1\r\nrodzaj=0", "id=1\r\nrodzaj=0"},
        {QByteArray(10, '\x01') + "id=1\r\nrodzaj=0", ""},
        {"id=1\r", ""}, // shorter than ten bytes
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TekstProtokolu(c.wpis), c.tekst) << c.wpis.toHex().toStdString();
}

TEST(ProtokolyZO, RowFromTheProtocolText)
{
    // The row is the short form of the text that the list shows. Names, time and place come from
    // the keys with ":1", the two counts from the keys that begin with !@#$%_.
    const TGRekEkran w = pzotWiersz(pzotProtokol());
    EXPECT_EQ(w.sn, 1001);
    EXPECT_EQ(w.idSzablonu, "1");
    EXPECT_EQ(w.rodzajPojazdu, "0");
    EXPECT_EQ(w.zdajacy, "Jan Kowalski");
    EXPECT_EQ(w.przyjmujacy, "Anna Nowak");
    EXPECT_DOUBLE_EQ(w.dataPrzekazania, pzotData(2026, 12, 28, 7, 15, 30));
    EXPECT_EQ(w.iloscUwag, 2);
    EXPECT_EQ(w.iloscZalacznikow, 1);
    EXPECT_EQ(w.kierunek, 0);
    EXPECT_EQ(w.miejsce, "Polska,00-001 Warszawa,Marszałkowska 1");
    EXPECT_EQ(TKlucze(pzotProtokol()).tekst("przebieg"), "123456") << "the first key counts";

    // An unreadable direction gives -1 and not 0, because 0 is a real direction. Counts and the
    // time fall back to 0, and a place that cannot be read gives the fixed "no data" text.
    const TGRekEkran pusty = pzotWiersz("id=2\r\nrodzaj=1\r\ntypprot=x\r\n!@#$%_uwagilicz=abc\r\n");
    EXPECT_EQ(pusty.kierunek, -1);
    EXPECT_EQ(pusty.iloscUwag, 0);
    EXPECT_EQ(pusty.iloscZalacznikow, 0);
    EXPECT_EQ(pusty.dataPrzekazania, 0);
    EXPECT_EQ(pusty.miejsce, kBrakDanych);
}

TEST(ProtokolyZO, PlacesAndHandoverTimes)
{
    // A comma works as the decimal sign and blanks around the whole value are dropped, but blanks
    // beside the slash or a third part make the place unreadable. A position without a country is
    // treated the same way.
    const QList<std::pair<QString, QString>> miejsca = {
        {"21.0/52.2", "Polska,00-001 Warszawa,Marszałkowska 1"},
        {" 21,0/52,2 ", "Polska,00-001 Warszawa,Marszałkowska 1"},
        {"21.0 / 52.2", kBrakDanych},
        {"", kBrakDanych},
        {"21.0/52.2/3", kBrakDanych},
        {"10.0/40.0", kBrakDanych}, // no country there
    };
    for (const auto &[m, tekst] : miejsca)
        EXPECT_EQ(TekstMiejsca(m, &pzotAdres), tekst) << m.toStdString();

    // Seconds may be missing, the hour may have one digit, and a date alone means midnight. An
    // unreadable text gives 0, which the row then holds as no time.
    EXPECT_DOUBLE_EQ(CzasPrzekazania("2026-12-28 07:15:30"), pzotData(2026, 12, 28, 7, 15, 30));
    EXPECT_DOUBLE_EQ(CzasPrzekazania("2026-12-28 7:05"), pzotData(2026, 12, 28, 7, 5));
    EXPECT_DOUBLE_EQ(CzasPrzekazania("2026-12-28"), pzotData(2026, 12, 28));
    for (const char *zly : {"", "28.12.2026 07:15", "2026-13-01 00:00:00", "2026-12-28 25:00:00"})
        EXPECT_EQ(CzasPrzekazania(zly), 0) << zly;
}

TEST(ProtokolyZO, ThePeriod)
{
    const TDateTime teraz = pzotData(2026, 12, 31, 10, 0, 0); // a Thursday
    // The default period begins on 28 December, the Monday of that week, and ends with the last
    // second of today, although now is 10:00.
    const TOkres dom = OkresDomyslny(teraz);
    EXPECT_DOUBLE_EQ(dom.od, pzotData(2026, 12, 28));
    EXPECT_DOUBLE_EQ(dom.do_, pzotData(2026, 12, 31, 23, 59, 59));

    // Date and time come from separate fields and are added: 29 December and 12:00 make 29
    // December 12:00. The result is compared for a refused period too, so it has to be filled in
    // either way.
    struct Case
    {
        const char *what;
        TDateTime odD, odT, doD, doT;
        bool ok;
        TDateTime od, do_;
        bool przyciety;
    };
    // The order of the two ends is judged by the dates alone. 12:00 to 08:00 on one day is
    // accepted, while an end on the day before is refused. An end after now is pulled back to
    // 10:00 and marked as cut.
    const QList<Case> cases = {
        {"an end after now is cut to now", dom.od, 0, pzotData(2026, 12, 31), pzotCzas(23, 59, 59),
         true, pzotData(2026, 12, 28), teraz, true},
        {"an end time before the start time on one day",
         pzotData(2026, 12, 29), pzotCzas(12, 0, 0), pzotData(2026, 12, 29), pzotCzas(8, 0, 0),
         true, pzotData(2026, 12, 29, 12), pzotData(2026, 12, 29, 8), false},
        {"an end date before the start date", pzotData(2026, 12, 29), 0, pzotData(2026, 12, 28),
         pzotCzas(23, 0, 0), false, pzotData(2026, 12, 29), pzotData(2026, 12, 28, 23), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TOkres o;
        EXPECT_EQ(WyznaczOkres(c.odD, c.odT, c.doD, c.doT, teraz, o), c.ok);
        // The tolerance is a billionth of a day, less than a tenth of a millisecond, and takes up
        // the rounding from adding date and time.
        EXPECT_NEAR(o.od, c.od, 1e-9);
        EXPECT_NEAR(o.do_, c.do_, 1e-9);
        EXPECT_EQ(o.koniecPrzyciety, c.przyciety);
    }
}

TEST(ProtokolyZO, TheCacheWritesOnlyInsideItsFolder)
{
    velmo::test::TempProgramFolder folder;
    const Foldery f = Foldery::wProgramie(folder.path());
    // The folders have to be created before the cache can write; an empty answer means that
    // nothing failed.
    EXPECT_TRUE(f.utworz().isEmpty());
    const TCachePakietow cache(f.cache);
    QByteArray dane;
    // A package that is not in the cache is a normal answer and not an error: the caller then has
    // to download it.
    EXPECT_FALSE(cache.wczytaj("protokolzd_8_1.zip", dane));
    ASSERT_TRUE(cache.zapisz("protokolzd_8_1.zip", "PK-dane"));
    EXPECT_TRUE(cache.wczytaj("protokolzd_8_1.zip", dane));
    EXPECT_EQ(dane, "PK-dane");
    ASSERT_TRUE(folder.write("raporty/Q_RaportPrzekazania/cache/pusty.zip", QByteArray()));
    EXPECT_FALSE(cache.wczytaj("pusty.zip", dane)) << "an empty cached file is downloaded again";

    // A name that leads out of the folder gets an empty path, and storing under it reports
    // failure.
    for (const char *zla : {"..\\..\\x.zip", "../x.zip", "a/../../x.zip", "C:x.zip"}) {
        EXPECT_TRUE(cache.sciezka(zla).isEmpty()) << zla;
        EXPECT_FALSE(cache.zapisz(zla, "zle")) << zla;
    }
    // From the cache folder, one step up leads to the first place and two steps to the second.
    // Both are checked, so a file written in spite of the refusal would be found.
    EXPECT_FALSE(folder.exists("raporty/Q_RaportPrzekazania/x.zip"));
    EXPECT_FALSE(folder.exists("raporty/x.zip"));

    // Clearing removes the ordinary files directly in the folder. A hidden file and a subfolder
    // are left in place, and the call still reports success.
    ASSERT_TRUE(folder.write("raporty/Q_RaportPrzekazania/cache/.ukryty", "u"));
    ASSERT_TRUE(QDir().mkpath(f.cache + "podfolder"));
    EXPECT_TRUE(cache.wyczysc());
    EXPECT_FALSE(folder.exists("raporty/Q_RaportPrzekazania/cache/protokolzd_8_1.zip"));
    EXPECT_FALSE(folder.exists("raporty/Q_RaportPrzekazania/cache/pusty.zip"));
    EXPECT_TRUE(folder.exists("raporty/Q_RaportPrzekazania/cache/.ukryty"));
    EXPECT_TRUE(QDir(f.cache + "podfolder").exists());
}

namespace {

// Writes a template of the given root and elements for kind 0 id 1 and 1 id 1.
QString pzotSzablony(const velmo::test::TempProgramFolder &folder, const QByteArray &cialo,
                     const QByteArray &korzen = "PROTOKOLT")
{
    // The same text goes to both template files, so a case can choose a car or a trailer without a
    // layout of its own. A later call overwrites the earlier templates. The returned folder ends
    // with a slash.
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + korzen + ">" + cialo
                           + "</" + korzen + ">\n";
    EXPECT_TRUE(folder.write("szablony/Q_RaportPrzekazania/protzdawczyauta_1.xml", xml));
    EXPECT_TRUE(folder.write("szablony/Q_RaportPrzekazania/protzdawczynaczepy_1.xml", xml));
    return folder.file("szablony/Q_RaportPrzekazania/");
}

} // namespace

TEST(ProtokolyZO, TemplateCells)
{
    velmo::test::TempProgramFolder folder;
    struct Case
    {
        const char *what;
        QByteArray cialo;
        QByteArray rodzaj = "0", kierunek = "0";
        // expected texts of row 0, columns 0..9 ("-" an empty cell)
        QStringList tekst;
    };
    const QStringList pusty(10, "-");
    // Builds the ten expected cells from the few that are filled: z({{8, "123456"}}) gives "-"
    // everywhere but in column 8.
    auto z = [&](std::initializer_list<std::pair<int, QString>> k) {
        QStringList t = pusty;
        for (const auto &[c, v] : k)
            t[c] = v;
        return t;
    };
    // A span counts the further cells: col 2 with span 3 fills columns 2 to 5. Where that would
    // pass column 9, as with col 8 and span 2, just the first cell is filled. With both a label
    // and an id, the label takes the first cell and the value the next. A cmarker_1 replaces the
    // label with direction words, with the vehicle added when it is "0". Cells with a column of
    // "x" or 12 are dropped.
    const QList<Case> cases = {
        {"col 2 span 3", R"(<LABL nrow="1" col="2" span="3" id="przebieg"/>)", "0", "0",
         z({{2, "123456"}, {3, "123456"}, {4, "123456"}, {5, "123456"}})},
        {"col 8 span 2", R"(<LABL nrow="1" col="8" span="2" id="przebieg"/>)", "0", "0",
         z({{8, "123456"}})},
        {"a label with an id", R"(<LABL nrow="1" col="0" txt="Przebieg" id="przebieg" span="1"/>)",
         "0", "0", z({{0, "Przebieg"}, {1, "123456"}})},
        {"direction words", R"(<LABL nrow="1" col="0" cmarker_1="0" txt="x"/><LABL col="1" cmarker_1="a" txt="y"/>)",
         "1", "1", z({{0, "Przyjęcie naczepy"}, {1, "Przyjęcie"}})},
        {"direction 0 of a car", R"(<LABL nrow="1" col="0" cmarker_1="0" txt="x"/><LABL col="1" cmarker_1="7" txt="y"/>)",
         "0", "0", z({{0, "Zdanie samochodu"}, {1, "Zdanie"}})},
        {"<crlf>", R"(<LABL nrow="1" col="0" id="opis"/>)", "0", "0",
         z({{0, "linia 1\r\nlinia 2"}})},
        {"the place of a gps cell", R"(<LABL nrow="1" col="0" typ="gps" id="nic"/>)", "0", "0",
         z({{0, "Polska,00-001 Warszawa,Marszałkowska 1"}})},
        {"nested and unknown elements lead to their children",
         R"(<GRUPA><X><LABL nrow="1" col="0" txt="a"/></X></GRUPA><LABL col="1" txt="b"/>)", "0",
         "0", z({{0, "a"}, {1, "b"}})},
        {"no readable col", R"(<LABL nrow="1" col="x" txt="a"/><LABL col="12" txt="b"/>)", "0",
         "0", pusty},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString szablony = pzotSzablony(folder, c.cialo);
        // The template is read from disk at this call, so it has to be rewritten for each case
        // beforehand.
        const TArkusz a = ZbudujArkusz(szablony, pzotWiersz(pzotProtokol(c.rodzaj, c.kierunek)));
        ASSERT_EQ(a.wynik, TArkusz::Wynik::OK);
        ASSERT_EQ(a.wiersze.size(), 1);
        QStringList t;
        for (const TGRekKolumna &k : a.wiersze[0].kolumny)
            t.append(k.wartosc.isEmpty() ? "-" : k.wartosc);
        EXPECT_EQ(t, c.tekst);
    }
}

TEST(ProtokolyZO, TemplateRowsTypesAndSignatures)
{
    velmo::test::TempProgramFolder folder;
    // The nrow values are all 1: it is the presence of the attribute that begins a row, not its
    // number. Cells without it go on in the current row.
    const QString szablony = pzotSzablony(folder, R"(
        <LABL col="0" txt="przed pierwszym nrow" color="1" align="left"/>
        <LABL nrow="1" col="1" txt="a" color="2" align="right"/>
        <LABL nrow="1" col="0" typ="bol" id="bol1"/><LABL col="1" typ="bol" id="bol0"/>
        <LABL col="2" typ="bol" id="bolt"/><LABL col="3" typ="bol" id="brak"/>
        <BTN nrow="1" col="0" typ="note" id="uwaga1"/><BTN col="1" typ="notesave" id="uwaga2"/>
        <BTN col="2" typ="note" id="brak"/><BTN col="3" typ="pliki" id="pliki1"/>
        <BTN col="4" typ="pliki" id="brak"/>
        <PODPIS typ="zdajacy" id="podpis1"/><PODPIS typ="odbierajacy" id="podpis2"/>)");
    const TArkusz a = ZbudujArkusz(szablony, pzotWiersz(pzotProtokol()));
    ASSERT_EQ(a.wynik, TArkusz::Wynik::OK);
    ASSERT_EQ(a.wiersze.size(), 3) << "the first nrow starts no new row";
    const auto &r0 = a.wiersze[0].kolumny;
    EXPECT_EQ(r0[0].wartosc, "przed pierwszym nrow");
    EXPECT_EQ(r0[0].styl, "cxObszarGlownaBelka");
    EXPECT_EQ(r0[0].edycja, "LeftText");
    EXPECT_EQ(r0[1].styl, "cxWartoscContent");
    EXPECT_EQ(r0[1].edycja, "RightText");
    // A cell that no element touched keeps type 8 and the default style, which tells it from a
    // plain text cell of type 0.
    EXPECT_EQ(r0[2].styl, "cxWybPojazdowPasekSzukania");
    EXPECT_EQ(r0[2].typ, 8);
    EXPECT_EQ(r0[1].wartosc, "a") << "the first nrow continues the row begun before it";
    // a "bol" cell holds its value; the grid draws the check mark for exactly "1"
    const QStringList wartosci = {"1", "0", "tak", ""};
    // The cell type comes from the template alone, so even a missing key, the last column, keeps
    // the check mark's type and has an empty value.
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(a.wiersze[1].kolumny[c].typ, 5);
        EXPECT_EQ(a.wiersze[1].kolumny[c].edycja, "CheckOKImage");
        EXPECT_EQ(a.wiersze[1].kolumny[c].wartosc, wartosci[c]);
    }
    // the last row is appended after the walk
    const auto &r1 = a.wiersze[2].kolumny;
    // The names come from a second key, the note's id with _zal added: uwaga1 finds uwaga1_zal.
    // uwaga2 has no such key, so its cell gets the note button without files.
    EXPECT_EQ(r1[0].typ, 6);
    EXPECT_EQ(r1[0].edycja, "PlikiButton");
    EXPECT_EQ(r1[0].zalaczniki, "zdj1.jpg;zdj2.jpg");
    EXPECT_EQ(r1[1].edycja, "NoteButton");
    EXPECT_EQ(r1[2].typ, 0) << "a note cell without value or names is plain text";
    EXPECT_EQ(r1[2].edycja, "LeftText");
    // A cell for files keeps its names as one string, which NazwyZalacznikow splits at the
    // semicolons. Without a value it becomes plain text like the empty note.
    EXPECT_EQ(r1[3].typ, 7);
    EXPECT_EQ(r1[3].edycja, "PlikiButton");
    EXPECT_EQ(NazwyZalacznikow(r1[3].zalaczniki), (QList<QByteArray>{"a.pdf", "b.jpg"}));
    EXPECT_EQ(r1[4].typ, 0);
    // The signature values are handed on unsplit; RozbierzPodpis separates the picture name from
    // the time later.
    EXPECT_EQ(a.podpisZdajacego, "podpis_zd.jpg;2026-12-28 07:16:00");
    EXPECT_EQ(a.podpisOdbierajacego, "tylko tekst");

}

TEST(ProtokolyZO, TemplateFailures)
{
    velmo::test::TempProgramFolder folder;
    const QString szablony = pzotSzablony(folder, "<LABL col=\"0\" txt=\"a\"/>", "INNY");
    TGRekEkran w = pzotWiersz(pzotProtokol());
    EXPECT_EQ(ZbudujArkusz(szablony, w).wynik, TArkusz::Wynik::ZlyKorzen);

    // The kind is judged before a template file matters: "2" has no template name, so the id plays
    // no part in the message.
    w.rodzajPojazdu = "2";
    TArkusz a = ZbudujArkusz(szablony, w);
    EXPECT_EQ(a.wynik, TArkusz::Wynik::NieznanyTyp);
    EXPECT_EQ(a.komunikat, "Nieznany typ szablonu: (2)");

    w.rodzajPojazdu = "1";
    w.idSzablonu = "7";
    a = ZbudujArkusz(szablony, w);
    EXPECT_EQ(a.wynik, TArkusz::Wynik::BrakSzablonu);
    EXPECT_EQ(a.komunikat, "Brak szablonu o ID: (7)");
    // An id with path parts is answered like a missing template, although the folder does hold
    // templates with the id 1.
    w.idSzablonu = "../../1";
    EXPECT_EQ(ZbudujArkusz(szablony, w).wynik, TArkusz::Wynik::BrakSzablonu);

    const QString bez = pzotSzablony(folder, "<!-- nic -->");
    w.idSzablonu = "1";
    a = ZbudujArkusz(bez, w);
    ASSERT_EQ(a.wynik, TArkusz::Wynik::OK);
    // The row begun before the walk is appended even when nothing was put into it, so a caller
    // that gets OK can rely on at least one row.
    EXPECT_EQ(a.wiersze.size(), 1) << "a template without cells gives one empty row";
    EXPECT_EQ(a.wiersze[0].kolumny[0].typ, 8);
}

TEST(ProtokolyZO, SignaturesMovesAndAttachmentExtensions)
{
    struct Podpis
    {
        QByteArray wartosc, wpis;
        QString etykieta;
    };
    // The entry name is taken just when the first part ends in .jpg in small letters. Other text,
    // p.JPG included, goes into the label instead, and three parts leave the bare label.
    const QList<Podpis> podpisy = {
        {"p.jpg;2026-12-28 07:16:00", "p.jpg", kEtykietaPodpisu + "2026-12-28 07:16:00"},
        {"p.jpg", "p.jpg", kEtykietaPodpisu},
        {"p.JPG", "", kEtykietaPodpisu + "p.JPG"},
        {"tylko tekst", "", kEtykietaPodpisu + "tylko tekst"},
        {"", "", kEtykietaPodpisu},
        {"a;b;c", "", kEtykietaPodpisu},
    };
    for (const Podpis &p : podpisy) {
        const TPodpis r = RozbierzPodpis(p.wartosc);
        EXPECT_EQ(r.wpis, p.wpis) << p.wartosc.toStdString();
        EXPECT_EQ(r.etykieta, p.etykieta) << p.wartosc.toStdString();
    }

    struct Ruch
    {
        int biezacy, krok, liczba, wynik;
    };
    // The index wraps at both ends: 2 + 1 of 3 gives 0, and 0 - 1 gives 2. A current index of -1
    // means that nothing is shown yet, so a step forward gives the first and a step back the last.
    // An empty list gives -1, which callers must not use as an index.
    for (const Ruch &r : QList<Ruch>{{2, 1, 3, 0}, {0, -1, 3, 2}, {0, 1, 3, 1}, {-1, 1, 3, 0},
                                     {-1, -1, 3, 2}, {0, 1, 0, -1}, {0, 1, 1, 0}})
        EXPECT_EQ(NastepnyIndeks(r.biezacy, r.krok, r.liczba), r.wynik)
                << r.biezacy << " " << r.krok << " " << r.liczba;

    // The extension starts at the last dot and keeps its case, so zdj.1.JPG gives .JPG. Ten
    // characters after the dot are accepted and eleven are not. A slash, a blank or a byte outside
    // ASCII after the dot gives no extension, which keeps such characters out of a file name built
    // from it.
    const QList<std::pair<QByteArray, QString>> rozszerzenia = {
        {"skan.pdf", ".pdf"},      {"zdj.1.JPG", ".JPG"},  {"bez", ""},
        {"a.", ""},                {"a.abcdefghijk", ""},  {"a.abcdefghij", ".abcdefghij"},
        {"../../x.exe/..", ""},    {"dir\\a.txt", ".txt"}, {"a.p/df", ""},
        {"a.t\xb9t", ""},          {"a.tx t", ""},         {"a.b/c", ""},
    };
    for (const auto &[n, e] : rozszerzenia)
        EXPECT_EQ(RozszerzenieZalacznika(n), e) << n.toStdString();
}
