// The area file "*.oex" byte by byte, its import into the editor's table (ids, the local kind,
// what is not carried, damaged files from outside), the CSV export and the developer listing,
// through the editor's file commands with scripted file dialogs.
#include "core/Cp1250.h"
#include "core/PoleLE.h"
#include "maps/EdycjaObszarow.h"
#include "maps/EdycjaObszarowLogika.h"
#include "maps/EdycjaObszarowPliki.h"
#include "maps/PlikObszarow.h"
#include "platform/ScriptedUiServices.h"
#include "support/TestSupport.h"
#include "tables/TabeleWspolne.h"
#include "tables/TablesTestSupport.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

using namespace velmo;
namespace P = PlikObszarow;

namespace {

// Pins the area file as a sequence of 568-byte records, then checks the import, the CSV and the
// listing. The format tests call the PlikObszarow functions on records from obszar(), while the
// AreaFiles tests press the editor's buttons. Those need pokaz() first, which saves the table and
// builds the logic and the file commands over it, and a path queued in ui_ before each button that
// is to get one. Imports are judged mainly through naDysku(), which loads the saved table afresh.
QByteArray czytajBajty(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool zapiszBajty(const QString &path, const QByteArray &b)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(b) == b.size();
}

// x grows by 1000 with each vertex, so no two are equal and a lost or swapped one shows; y repeats
// every seven, for example 52003000 at i = 6 and 52000000 at i = 7.
std::vector<MicroPoint> wielokat(int n, std::int32_t x0)
{
    std::vector<MicroPoint> w;
    for (int i = 0; i < n; ++i)
        w.push_back({x0 + i * 1000, 52000000 + (i % 7) * 500});
    return w;
}

// The texts mix Polish letters and a line break to exercise the code page and the CSV. IK is
// nonzero because the import turns 0 into -10, and IDSRV and L1 are left at their defaults.
std::unique_ptr<TRekObszary> obszar(std::int32_t id, const QString &nazwa)
{
    auto r = std::make_unique<TRekObszary>();
    r->ID = id;
    r->NZ = nazwa;
    r->X1 = 21.0;
    r->Y1 = 52.1;
    r->X2 = 21.2;
    r->Y2 = 52.3;
    r->IK = 4;
    r->K1 = QStringLiteral("Klienci");
    r->K2 = QStringLiteral("Łódzkie");
    r->KN = QStringLiteral("Jan Żółć");
    r->AD = QStringLiteral("Łódź, Piotrkowska 1");
    r->II = QStringLiteral("rampa 3");
    r->OP = QStringLiteral("Wjazd od podwórza,\r\nbrama zielona");
    r->T1 = 15;
    r->T2 = 90;
    r->B1 = 1;
    return r;
}

class AreaFiles : public velmo::test::TableFolderTest
{
protected:
    void SetUp() override
    {
        TableFolderTest::SetUp();
        setUi(&ui_);
        m = std::make_unique<TOEdycjaObszarow>();
    }
    // Released in the reverse of the order they were built, since pliki is made over l and l over
    // m. The shared table is global and loaded by the import, so without the reset it would
    // outlive the test.
    void TearDown() override
    {
        pliki.reset();
        l.reset();
        m.reset();
        setUi(nullptr);
        glowny::TabelaObszarow.reset();
    }
    // Saves the areas as the table file and shows the editor over it.
    void pokaz(std::vector<std::unique_ptr<TRekObszary>> obszary)
    {
        for (auto &r : obszary)
            m->TabelaObszarow->Dodaj(std::move(r));
        ASSERT_TRUE(m->Zapisz());
        l = std::make_unique<TEdycjaObszarowLogika>(*m);
        l->ZamknijOkno = [this] { ++zamkniecia; };
        l->Pokaz();
        pliki = std::make_unique<TEdycjaObszarowPliki>(*l);
    }
    std::unique_ptr<TOBXML_Obszary> naDysku() const
    {
        auto t = std::make_unique<TOBXML_Obszary>();
        t->WczytajZProstokatami();
        return t;
    }
    QString plik(const char *nazwa) const { return dir.path() + QString::fromLatin1(nazwa); }
    // Exports the shown table to a file and returns its bytes.
    QByteArray eksport(const QString &sciezka)
    {
        ui_.queueSaveFile(sciezka);
        // A fatal ASSERT cannot be used here, because the function returns a value.
        EXPECT_TRUE(pliki->Button2Click());
        return czytajBajty(sciezka);
    }
    bool import(const QString &sciezka)
    {
        ui_.queueOpenFile(sciezka);
        return pliki->Button4Click();
    }

    ScriptedUiServices ui_;
    std::unique_ptr<TOEdycjaObszarow> m;
    std::unique_ptr<TEdycjaObszarowLogika> l;
    std::unique_ptr<TEdycjaObszarowPliki> pliki;
    int zamkniecia = 0;
};

} // namespace

TEST(AreaFileRecord, EveryFieldLiesAtItsOffsetAsLittleEndianAndShortStrings)
{
    // Four different bytes in the id make the byte order visible: 0x04 comes first and 0x01 last.
    auto r = obszar(0x01020304, QStringLiteral("Magazyn Ź"));
    r->IDSRV = 77;
    r->IK = -10;
    const P::TRekPlikObszarow b = P::RekordObszaru(*r);
    const std::uint8_t *p = b.data();
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[4], 0x04); // little-endian
    EXPECT_EQ(p[7], 0x01);
    EXPECT_EQ(le::czytaj<std::int32_t>(p + 8), 77);
    struct Tekst { int offset; QString oczekiwany; };
    // Each text is a length byte followed by the cp1250 characters. The offsets follow from the
    // field sizes: the 251-byte description starts at 96 and ends where the next field starts, 96
    // + 251 = 347, and the 41-byte fields after it give 388 and 429.
    for (const Tekst &t : {Tekst{12, r->NZ}, Tekst{96, r->OP}, Tekst{347, r->II},
                           Tekst{388, r->AD}, Tekst{429, r->KN}, Tekst{480, r->K1},
                           Tekst{521, r->K2}}) {
        const QByteArray cp = toCp1250(t.oczekiwany);
        EXPECT_EQ(p[t.offset], cp.size()) << t.offset;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(p + t.offset + 1), cp.size()), cp)
                << t.offset;
    }
    struct Liczba { int offset; double v; };
    // The corners are stored backwards: Y2, X2, Y1, X1. Exact comparison works because the doubles
    // are stored whole, with no rounding to text.
    for (const Liczba &d : {Liczba{56, 52.3}, Liczba{64, 21.2}, Liczba{72, 52.1}, Liczba{80, 21.0}})
        EXPECT_EQ(le::czytaj<double>(p + d.offset), d.v) << d.offset;
    struct Calk { int offset; std::int32_t v; };
    for (const Calk &c : {Calk{88, 1}, Calk{92, -10}, Calk{472, 15}, Calk{476, 90}})
        EXPECT_EQ(le::czytaj<std::int32_t>(p + c.offset), c.v) << c.offset;
    // the one-byte Polish letter of the code page
    EXPECT_EQ(p[12 + 1 + 8], 0x8F);
}

// A block holds 39 slots of 12 bytes after a 4-byte head; a slot is an area id, then x, then y.
TEST(AreaFileRecord, VerticesGoInBlocksOf39WithEmptySlotsZeroAndTheLastBlockOnlyWhenUsed)
{
    struct Przypadek
    {
        int wierzcholki;
        int bloki;
        int wOstatnim; // used slots of the last block
    };
    // 39 vertices fill one block without opening a second, 40 spill one into the next, and 78 fill
    // two with no empty third.
    for (const Przypadek &c : {Przypadek{0, 0, 0}, Przypadek{3, 1, 3}, Przypadek{39, 1, 39},
                               Przypadek{40, 2, 1}, Przypadek{78, 2, 39}}) {
        auto r = obszar(9, QStringLiteral("W"));
        r->WW = wielokat(c.wierzcholki, 20000000);
        const QByteArray img = P::ObrazPliku(std::vector<const TRekObszary *>{r.get()});
        ASSERT_EQ(img.size(), (1 + c.bloki) * 568) << c.wierzcholki;
        if (c.bloki == 0)
            continue;
        const auto *last = reinterpret_cast<const std::uint8_t *>(img.constData())
                           + c.bloki * 568;
        EXPECT_EQ(last[0], 2);
        for (int k = 0; k < 39; ++k) {
            const std::int32_t id = le::czytaj<std::int32_t>(last + 4 + 12 * k);
            // A used slot carries its area's id and a free one carries 0, which is how the two are
            // told apart.
            EXPECT_EQ(id, k < c.wOstatnim ? 9 : 0) << c.wierzcholki << " slot " << k;
        }
        // the last vertex of the area is in the last used slot, longitude first
        const std::uint8_t *s = last + 4 + 12 * (c.wOstatnim - 1);
        EXPECT_EQ(le::czytaj<std::int32_t>(s + 4), r->WW.back().x);
        EXPECT_EQ(le::czytaj<std::int32_t>(s + 8), r->WW.back().y);
    }
}

TEST(AreaFileRecord, DamagedFilesFromOutsideAreReadAsFarAsTheyAreWhole)
{
    auto a = obszar(1, QStringLiteral("Pierwszy"));
    a->WW = wielokat(5, 20000000);
    auto b = obszar(2, QStringLiteral("Drugi"));
    QByteArray img = P::ObrazPliku(std::vector<const TRekObszary *>{a.get(), b.get()});
    ASSERT_EQ(img.size(), 3 * 568);

    // a length byte of 255 in the 41-byte name field reads its 40 characters
    QByteArray dlugi = img;
    // Only 40 characters fit in the field, so taking the length as given would run 215 bytes into
    // the fields behind it.
    dlugi[12] = char(255);
    for (int i = 0; i < 40; ++i)
        dlugi[13 + i] = 'N';
    // a vertex of an id no area has is dropped; a record of an unknown kind is ignored
    QByteArray obcy(568, '\0');
    // Kind 2 marks a vertex block; only its first slot names an area, 555, and the zero ids
    // elsewhere mean empty slots.
    obcy[0] = 2;
    le::zapisz<std::int32_t>(reinterpret_cast<std::uint8_t *>(obcy.data()) + 4, 555);
    QByteArray inny(568, '\0');
    inny[0] = 7;
    dlugi += obcy + inny;
    // a trailing partial record (an area record cut short) is not read
    const QByteArray trzeci = P::ObrazPliku(std::vector<const TRekObszary *>{a.get()}).left(300);
    // 300 bytes are less than a record's 568, so reading has to stop at the last whole one.
    dlugi += trzeci;

    const std::vector<TRekObszary> w = P::CzytajObraz(dlugi);
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0].NZ, QString(40, u'N'));
    // Vertices are matched to their area by id, so the damaged name does not lose them.
    EXPECT_EQ(w[0].WW, a->WW);
    EXPECT_TRUE(w[1].WW.empty());
    EXPECT_EQ(w[1].NZ, QStringLiteral("Drugi"));
}

TEST_F(AreaFiles, ATableRoundTripsThroughExportAndImportIntoAnEmptyTable)
{
    std::vector<std::unique_ptr<TRekObszary>> v;
    v.push_back(obszar(3, QStringLiteral("Prostokąt")));
    auto wiel = obszar(8, QStringLiteral("Wielokąt 40"));
    wiel->WW = wielokat(40, 19000000);
    v.push_back(std::move(wiel));
    auto trzy = obszar(12, QStringLiteral("Trójkąt"));
    trzy->WW = wielokat(3, 18000000);
    v.push_back(std::move(trzy));
    pokaz(std::move(v));
    // Copies the records by value, because the table they come from goes away when m is replaced
    // below.
    const std::vector<TRekObszary> zrodlo = [&] {
        std::vector<TRekObszary> out;
        for (const auto &r : m->TabelaObszarow->Rekordy)
            out.push_back(*r);
        return out;
    }();
    // three areas and the vertices 40 + 3 in two blocks
    const QByteArray bajty = eksport(plik("obszary.oex"));
    // Blocks run on across areas: 43 vertices take 39 and 4 slots, so 3 area records and 2 blocks
    // make 5. A fresh block for each area would give 3 blocks and 6 records.
    ASSERT_EQ(bajty.size(), 5 * 568);
    EXPECT_TRUE(ui_.messages().isEmpty()) << ui_.messages().join('|').toStdString();

    // another installation with an empty table
    l.reset();
    m = std::make_unique<TOEdycjaObszarow>();
    // Emptied before pokaz saves, so that the three exported areas are gone from disk too and the
    // import has to bring them back.
    m->TabelaObszarow->UsunWszystkie();
    pokaz({});
    ASSERT_TRUE(import(plik("obszary.oex")));
    EXPECT_EQ(ui_.messages().last(), QStringLiteral("Import zakończony"));
    EXPECT_EQ(zamkniecia, 1);
    ASSERT_EQ(ui_.callsOf("progressShow").size(), 1);
    EXPECT_EQ(ui_.callsOf("progressShow")[0].text, QStringLiteral("Trwa import..."));
    EXPECT_EQ(ui_.callsOf("progressShow")[0].caption, QStringLiteral("3"));
    EXPECT_EQ(ui_.callsOf("progressStep").size(), 3);

    auto t = naDysku();
    ASSERT_EQ(t->LiczbaRekordow(), 3);
    ASSERT_NE(glowny::TabelaObszarow, nullptr);
    EXPECT_EQ(glowny::TabelaObszarow->LiczbaRekordow(), 3); // the shared table reloaded
    for (int i = 0; i < 3; ++i) {
        const TRekObszary &a = *t->Rekord(i);
        const TRekObszary &z = zrodlo[size_t(i)];
        EXPECT_EQ(a.ID, i + 1); // new ids, in file order
        EXPECT_EQ(a.NZ, z.NZ);
        EXPECT_EQ(a.K1, z.K1);
        EXPECT_EQ(a.K2, z.K2);
        EXPECT_EQ(a.KN, z.KN);
        EXPECT_EQ(a.AD, z.AD);
        EXPECT_EQ(a.II, z.II);
        EXPECT_EQ(a.OP, z.OP);
        EXPECT_EQ(a.T1, z.T1);
        EXPECT_EQ(a.T2, z.T2);
        EXPECT_EQ(a.B1, z.B1);
        EXPECT_EQ(a.IK, z.IK);
        EXPECT_EQ(a.WW, z.WW) << z.NZ.toStdString();
        // The polygons carry the rectangle from obszar(), starting at 21.0, which does not fit
        // their vertices near 18 and 19, so the corners are compared for the plain rectangle
        // alone.
        if (z.WW.empty()) {
            EXPECT_EQ(a.X1, z.X1);
            EXPECT_EQ(a.Y2, z.Y2);
        }
    }
}

TEST_F(AreaFiles, ImportingTheTablesOwnExportAddsNothingAndStillSaysImportComplete)
{
    std::vector<std::unique_ptr<TRekObszary>> v;
    v.push_back(obszar(1, QStringLiteral("A")));
    v.push_back(obszar(2, QStringLiteral("B")));
    pokaz(std::move(v));
    eksport(plik("wlasne.oex"));
    ASSERT_TRUE(import(plik("wlasne.oex")));
    EXPECT_EQ(naDysku()->LiczbaRekordow(), 2);
    EXPECT_EQ(ui_.messages(), QStringList{QStringLiteral("Import zakończony")});
    EXPECT_EQ(ui_.callsOf("message")[0].caption, QStringLiteral("Uwaga"));
    EXPECT_TRUE(ui_.callsOf("progressStep").isEmpty());
}

TEST_F(AreaFiles, AServerAreaBecomesLocalWithANewIdAndLosesWhatTheFileDoesNotCarry)
{
    // the file of another installation: a server area 5 with symbol 0, and an area whose id the
    // first one takes here, which must still come in
    auto s = obszar(5, QStringLiteral("Serwerowy"));
    // The file does hold this value, at offset 8, but the import sets it to 0, which makes the
    // area local.
    s->IDSRV = 5;
    s->L1 = 3;
    s->IK = 0;
    s->K3 = QStringLiteral("trzecia");
    s->KL = 0xff00;
    s->DW = 46000;
    s->WA.resize(1);
    // Its id 1 is the one Serwerowy receives on import, so a check for known ids against the
    // growing table would drop this area.
    auto d = obszar(1, QStringLiteral("Drugi"));
    const QByteArray img = P::ObrazPliku(std::vector<const TRekObszary *>{s.get(), d.get()});
    ASSERT_TRUE(zapiszBajty(plik("obcy.oex"), img));

    pokaz({});
    ASSERT_TRUE(import(plik("obcy.oex")));
    auto t = naDysku();
    ASSERT_EQ(t->LiczbaRekordow(), 2);
    const TRekObszary *a = t->ObszarWgNazwy(QStringLiteral("Serwerowy"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->ID, 1);
    EXPECT_EQ(a->IDSRV, 0);
    EXPECT_EQ(a->L1, 0);
    EXPECT_EQ(a->IK, -10);
    EXPECT_TRUE(a->K3.isEmpty());
    EXPECT_EQ(a->KL, 0);
    EXPECT_TRUE(a->WA.empty());
    const TRekObszary *b = t->ObszarWgNazwy(QStringLiteral("Drugi"));
    ASSERT_NE(b, nullptr);
    // DW was 46000 in the first source and untouched in the second; equal values after the import
    // show that it was dropped.
    EXPECT_EQ(a->DW, b->DW); // no validity, as an area that never had one
    EXPECT_EQ(b->ID, 2);
}

TEST_F(AreaFiles, LongTextsAreCutToTheirFieldsAndSemicolonsInTheCsvBecomeCommas)
{
    std::vector<std::unique_ptr<TRekObszary>> v;
    auto a = obszar(1, QStringLiteral("Skład; hala 2"));
    // This text meets three limits: 250 characters in the area file, 40 in the CSV and 255 in the
    // listing.
    a->OP = QString(300, u'ó');
    a->K1 = QStringLiteral("a;b");
    // With both sides equal the centre is the value itself, and 8 significant digits make it
    // 119.12346; the latitudes give (50 + 50.5) / 2 = 50.25.
    a->X1 = 119.123457;
    a->X2 = 119.123457;
    a->Y1 = 50.0;
    a->Y2 = 50.5;
    v.push_back(std::move(a));
    auto b = obszar(2, QStringLiteral("Opis z końcem wiersza"));
    b->OP = QStringLiteral("pierwsza\r\ndruga");
    b->X1 = b->Y1 = b->X2 = b->Y2 = 0;
    v.push_back(std::move(b));
    pokaz(std::move(v));

    const QByteArray oex = eksport(plik("dlugie.oex"));
    // Offset 96 is the description's length byte; the cast keeps 250 from turning negative where
    // char is signed.
    EXPECT_EQ(quint8(oex[96]), 250);
    EXPECT_EQ(P::CzytajObraz(oex)[0].OP, QString(250, u'ó'));

    // the pending change is not applied first
    l->Pola.Nazwa = QStringLiteral("Nowa nazwa");
    ui_.queueSaveFile(plik("lista.csv"));
    ASSERT_TRUE(pliki->Button9Click());
    const QList<QByteArray> linie = czytajBajty(plik("lista.csv")).split('\n');
    ASSERT_EQ(linie.size(), 4); // the heading, two areas, the end of the last line
    EXPECT_EQ(linie[0], "nazwa;kategoria1;kategoria2;kontakt;adres;informacja;opis;lon;lat\r");
    EXPECT_EQ(fromCp1250(linie[1]),
              QStringLiteral("Skład, hala 2;a,b;Łódzkie;Jan Żółć;Łódź, Piotrkowska 1;rampa 3;")
                      + QString(40, u'ó') + QStringLiteral(";119.12346;50.25\r"));
    // The line break inside the description becomes one space, so the area stays on one line.
    EXPECT_EQ(fromCp1250(linie[2]),
              QStringLiteral("Opis z końcem wiersza;Klienci;Łódzkie;Jan Żółć;Łódź, Piotrkowska 1;"
                             "rampa 3;pierwsza druga;0;0\r"));
    EXPECT_TRUE(linie[3].isEmpty());

    // the listing keeps the texts as stored and gives the centre with 15 digits
    const QStringList lista = pliki->Listing();
    ASSERT_EQ(lista.size(), 2);
    EXPECT_TRUE(lista[0].startsWith(QStringLiteral("Skład; hala 2;a;b;Łódzkie;")));
    // 15 digits would keep 119.123457, so the value was already shortened on its way through
    // pokaz(), not by the listing.
    EXPECT_TRUE(lista[0].endsWith(QStringLiteral(";119.12346;50.25"))) << lista[0].toStdString();
    // One each in Łódzkie, Żółć and Łódź makes the three.
    EXPECT_EQ(lista[0].count(QString(u'ó')), 255 + 3); // the description and three other texts

    // digits: 8 significant in the CSV, 15 in the listing
    TOBXML_Obszary t;
    // This table is neither saved nor shown, so the full value reaches both formats: 19.123457 in
    // the CSV, all eleven digits in the listing.
    auto c = obszar(1, QStringLiteral("C"));
    c->X1 = c->X2 = 19.123456789;
    c->Y1 = c->Y2 = -0.5;
    t.Dodaj(std::move(c));
    EXPECT_TRUE(P::TekstCSV(t).endsWith(";19.123457;-0.5\r\n"));
    EXPECT_TRUE(P::Listing(t)[0].endsWith(QStringLiteral(";19.123456789;-0.5")));
}

TEST(AreaCsv, AnOutsideCsvReaderReadsEveryNameAsTyped)
{
    // quotes at the start of a name, inside it and as the whole name; a plain name and one with
    // a separator (which the file writes as ",") beside them
    const QString nazwy[] = {QStringLiteral("\"Żabka\" Centrum"), QStringLiteral("Hala \"B\""),
                             QStringLiteral("\""), QStringLiteral("Zwykła nazwa"),
                             QStringLiteral("Skład; hala 2")};
    TOBXML_Obszary t;
    for (int i = 0; i < int(std::size(nazwy)); ++i)
        t.Dodaj(obszar(i + 1, nazwy[i]));
    const QByteArray csv = P::TekstCSV(t);
    // files without such names do not change: a plain name is not quoted
    EXPECT_TRUE(csv.contains(velmo::toCp1250(QStringLiteral("\r\nZwykła nazwa;Klienci;"))));

    velmo::test::TempProgramFolder dir;
    const QString plik = dir.file(QStringLiteral("lista.csv"));
    ASSERT_TRUE(zapiszBajty(plik, csv));
    QProcess p;
    // Needs Python 3 at this path. The empty newline argument leaves the line ends to the csv
    // module, and the output goes out as UTF-8 bytes so the locale has no say in it.
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import csv, sys\n"
                            "with open(sys.argv[1], encoding='cp1250', newline='') as f:\n"
                            "    for row in csv.reader(f, delimiter=';'):\n"
                            "        sys.stdout.buffer.write((row[0] + '|' + row[1] + '|' + "
                            "str(len(row)) + '\\n').encode('utf-8'))\n"),
             plik});
    // False also when the program could not start, so the exit code is read only after a finished
    // run.
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList wiersze = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(wiersze.size(), int(std::size(nazwy)) + 1);
    // Nine fields on each row show that a quote in a name did not swallow a separator.
    EXPECT_EQ(wiersze[0], QStringLiteral("nazwa|kategoria1|9"));
    for (int i = 0; i < int(std::size(nazwy)); ++i) {
        QString oczekiwana = nazwy[i];
        oczekiwana.replace(u';', u',');
        EXPECT_EQ(wiersze[i + 1], oczekiwana + QStringLiteral("|Klienci|9"));
    }
}

TEST_F(AreaFiles, AFileThatCannotBeReadOrWrittenIsToldAndChangesNothing)
{
    std::vector<std::unique_ptr<TRekObszary>> v;
    v.push_back(obszar(1, QStringLiteral("Jedyny")));
    pokaz(std::move(v));
    const QByteArray przed = czytajBajty(m->TabelaObszarow->PlikBin());

    EXPECT_FALSE(import(plik("brak.oex")));
    ASSERT_EQ(ui_.messages().size(), 1);
    EXPECT_TRUE(ui_.messages()[0].startsWith(QStringLiteral("Nie udało się odczytać pliku ")));
    EXPECT_EQ(zamkniecia, 0);
    EXPECT_TRUE(ui_.callsOf("progressShow").isEmpty());
    EXPECT_EQ(czytajBajty(m->TabelaObszarow->PlikBin()), przed);
    EXPECT_EQ(naDysku()->LiczbaRekordow(), 1);

    // a target under a plain file cannot be created; an earlier export stays whole
    ASSERT_TRUE(zapiszBajty(plik("zwykly"), "x"));
    // zwykly is a plain file, so no folder of that name can hold the target and the write has to
    // fail.
    ui_.queueSaveFile(plik("zwykly/obszary.oex"));
    EXPECT_FALSE(pliki->Button2Click());
    ui_.queueSaveFile(plik("zwykly/lista.csv"));
    EXPECT_FALSE(pliki->Button9Click());
    EXPECT_EQ(ui_.messages().size(), 3);
    // a cancelled dialog does nothing and says nothing
    EXPECT_FALSE(pliki->Button2Click());
    EXPECT_FALSE(import(QString()));
    EXPECT_EQ(ui_.messages().size(), 3);
}
